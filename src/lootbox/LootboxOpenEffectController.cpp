#include "lootbox/LootboxOpenEffectController.h"

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "grid/GridPartInfo.h"
#include "lootbox/LootboxGrant.h"

namespace bc {

void LootboxOpenEffectController::SetItemIcons(std::vector<Image*> icons)
{
    _itemIcons.clear();
    for (Image* icon : icons) _itemIcons.emplace_back(icon);
}

void LootboxOpenEffectController::OpenLootbox() { StartCoroutine(OpenCor(_openTime)); }

Coroutine LootboxOpenEffectController::OpenCor(float openTime)
{
    if (GameObject* box = _lootbox.Get()) box->SetActive(true);
    if (Animator* animator = _lootBoxAnimator.Get()) animator->SetTrigger("Open");
    float t = 0.0f;
    // Tested at once, so an open time of 0 or less shows the items in the same step.
    while (t < openTime) {
        co_await NextFrame{};
        t += Time::deltaTime();
    }
    if (Animator* animator = _itemsAnimator.Get()) animator->SetTrigger("Show");
}

LootboxContent LootboxOpenEffectController::GetLootBoxItems(int num) const
{
    return LootboxGrant::GetLootBoxItems(num, _lootboxes, _allItems, _itemsPerRandomShuffle,
                                         "LootboxOpenEffectController");
}

void LootboxOpenEffectController::SaveParts(int num)
{
    ShowParts(GetLootBoxItems(num));
    LootboxGrant::SaveParts(_granted);
}

void LootboxOpenEffectController::ShowParts(const LootboxContent& granted)
{
    _granted = granted;
    const auto& items = _granted.Items();
    // A box with fewer items than icons (a small configured box, an empty pool) leaves the
    // surplus icons hidden instead of reading past its list.
    for (std::size_t i = 0; i < _itemIcons.size(); ++i) {
        Image* icon = _itemIcons[i].Get();
        if (!icon) continue;
        const bool shown = i < items.size() && items[i];
        icon->gameObject().SetActive(shown);
        if (shown) icon->color = items[i]->Visual();
    }
}

}  // namespace bc
