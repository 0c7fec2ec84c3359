/*
 * Watches two animators once a frame: the box's trigger opens the effect a single time, and the
 * items' trigger decides whether the icon row shows. Until Bind has run, LateUpdate finds no
 * targets and does nothing.
 */
#include "scenes/lootbox/LootboxOpenEffectBinding.h"

#include "engine/animation/Animator.h"
#include "lootbox/LootboxOpenEffectController.h"
#include "lootbox/LootboxSceneManager.h"

namespace bc {

void LootboxOpenEffectBinding::Bind(const Targets& targets)
{
    _manager = targets.manager;
    _boxAnimator = targets.boxAnimator;
    _effect = targets.effect;
    _itemsAnimator = targets.itemsAnimator;
    _iconRow = targets.iconRow;
    if (GameObject* row = _iconRow.Get()) row->SetActive(false);
}

void LootboxOpenEffectBinding::LateUpdate()
{
    const Animator* box = _boxAnimator.Get();
    LootboxOpenEffectController* effect = _effect.Get();
    // Without the _opened latch, each later frame still reporting "Open" would open the effect
    // again.
    if (!_opened && box && effect && box->CurrentTrigger() == "Open") {
        _opened = true;
        // The icons are filled before the effect opens.
        if (const LootboxSceneManager* manager = _manager.Get()) effect->ShowParts(manager->Granted());
        effect->OpenLootbox();
    }
    const Animator* items = _itemsAnimator.Get();
    GameObject* row = _iconRow.Get();
    const bool shown = items && items->CurrentTrigger() == "Show";
    if (row && row->activeSelf() != shown) row->SetActive(shown);
}

}  // namespace bc
