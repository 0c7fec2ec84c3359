/*
 * Grants a box and then plays its opening. Start runs SaveParts before it starts OpeningCor, so
 * the models already wait on the items movement when ShowItems sends them out. Scene objects are
 * held as Refs and looked up when used; an absent one skips its own step while the rest goes on.
 */
#include "lootbox/LootboxSceneManager.h"

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "grid/GridPartInfo.h"
#include "lootbox/LootboxGrant.h"
#include "lootbox/LootboxItemsMovement.h"
#include "parts/PartInfo.h"
#include "run/scenes/SceneLoader.h"
#include "services/PlayerPrefsService.h"

namespace bc {

void LootboxSceneManager::SetBoxAnimator(Animator* animator, float dropTime)
{
    _boxAnimator = animator;
    _dropTime = dropTime;
}

void LootboxSceneManager::SetItemsMovement(LootboxItemsMovement* movement) { _itemsMovement = movement; }

// The stored number is one above the box index: 3 opens box 2, and 0 gives -1, which the shared
// grant rule raises to 0.
void LootboxSceneManager::Start()
{
    if (Button* button = _collectButton.Get())
        _collectConnection =
            button->onClick.Connect(Event<>::Handler::Method(this, &LootboxSceneManager::OnCollectButtonClick));
    // Before any animation: leaving by the collect button at any moment keeps the grant.
    SaveParts(PlayerPrefsService::GetIntValue(PlayerPrefsService::SkinNumber) - 1);
    StartCoroutine(OpeningCor(_fadeInTime, _dropTime));
}

LootboxContent LootboxSceneManager::GetLootBoxItems(int num) const
{
    return LootboxGrant::GetLootBoxItems(num, _lootboxes, _allItems, _itemsPerRandomShuffle, "LootboxSceneManager");
}

void LootboxSceneManager::SaveParts(int num)
{
    // Fetched once and kept, because a random box is drawn anew on each call; the models and the
    // saved record must both come from this one result.
    _granted = GetLootBoxItems(num);
    Transform* origin = _originPoint.Get();
    LootboxItemsMovement* movement = _itemsMovement.Get();
    for (const GridPartInfo* item : _granted.Items()) {
        // Without an origin no model is made, yet the item is still recorded below.
        if (!item || !origin) continue;
        Transform& model = _modelFactory ? _modelFactory(*item, *origin)
                                         : scene().CreateGameObject(item->Part().Id(), origin).transform();
        _grantedModels.emplace_back(&model);
        if (movement) movement->AddItem(model);
    }
    LootboxGrant::SaveParts(_granted);
}

Coroutine LootboxSceneManager::OpeningCor(float fadeTime, float dropTime)
{
    Image* image = _fadeInImage.Get();
    const Color color = image ? image->color : Color{0, 0, 0, 1};
    float t = 0.0f;
    // A fade time of 0 or less skips the loop, so the division never meets zero.
    while (t < fadeTime) {
        if ((image = _fadeInImage.Get())) image->color = Color{color.r, color.g, color.b, 1.0f - t / fadeTime};
        co_await NextFrame{};
        t += Time::deltaTime();
    }
    // The loop's last step leaves some alpha above 0, so the image is cleared here.
    if ((image = _fadeInImage.Get())) image->color = Color{color.r, color.g, color.b, 0.0f};
    if (Animator* animator = _boxAnimator.Get()) animator->SetTrigger("Drop");
    t = 0.0f;
    while (t < dropTime) {
        co_await NextFrame{};
        t += Time::deltaTime();
    }
    if (Animator* animator = _boxAnimator.Get()) animator->SetTrigger("Open");
    if (LootboxItemsMovement* movement = _itemsMovement.Get()) movement->ShowItems();
}

void LootboxSceneManager::OnCollectButtonClick() { SceneLoader::LoadNextLevel(0); }

}  // namespace bc
