#pragma once
// A second way to present a box: the box object is shown and opened by its animator, then an
// items animator shows a row of icons in the granted parts' colours. It follows the same
// contents rule and writes the same grant as LootboxSceneManager; nothing in the game calls
// it, a scene's controls or animation events do. A scene must grant a box through one of the
// two controllers, never both, or the box would be granted twice (and a random box drawn
// twice, so the icons would not show what was recorded): a scene whose manager grants puts
// that grant on the icons with ShowParts instead of calling SaveParts.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "lootbox/LootboxContent.h"

namespace bc {

class Animator;

class LootboxOpenEffectController final : public Component {
public:
    // Scene builder side.
    void SetLootbox(GameObject* lootbox, Animator* lootBoxAnimator, Animator* itemsAnimator)
    {
        _lootbox = lootbox;
        _lootBoxAnimator = lootBoxAnimator;
        _itemsAnimator = itemsAnimator;
    }
    void SetItemIcons(std::vector<Image*> icons);
    void SetLootboxes(std::vector<LootboxContent> lootboxes) { _lootboxes = std::move(lootboxes); }
    void SetAllItems(std::vector<const GridPartInfo*> allItems) { _allItems = std::move(allItems); }
    void SetItemsPerRandomShuffle(int count) { _itemsPerRandomShuffle = count; }
    void SetOpenTime(float seconds) { _openTime = seconds; }

    // Shows the box, fires "Open" on it, and "Show" on the items once `_openTime` has passed.
    void OpenLootbox();
    // Shows box `num` on the icons and records it for the garage.
    void SaveParts(int num);
    // Shows a grant made elsewhere on the icons, recording nothing.
    void ShowParts(const LootboxContent& granted);
    LootboxContent GetLootBoxItems(int num) const;

    const LootboxContent& Granted() const { return _granted; }

private:
    Coroutine OpenCor(float openTime);

    Ref<GameObject> _lootbox;
    Ref<Animator> _lootBoxAnimator;
    Ref<Animator> _itemsAnimator;
    std::vector<Ref<Image>> _itemIcons;
    std::vector<LootboxContent> _lootboxes;
    std::vector<const GridPartInfo*> _allItems;
    int _itemsPerRandomShuffle = 3;
    float _openTime = 0.25f;
    LootboxContent _granted;
};

}  // namespace bc
