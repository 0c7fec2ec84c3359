#pragma once
// Runs the lootbox scene: in the scene's first step it records what box "SkinNumber" − 1
// grants as "AddedParts" (the garage merges them at its next set-up), so the grant is kept
// whatever the player presses afterwards; its collect button moves on to the next level,
// and that scene change saves the store.
//
// Boxes past the configured ones are drawn from the pool with the engine's random source
// (seeded by --seed), so a seeded run is reproducible.
#include <string>
#include <vector>

#include "engine/core/Connection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "lootbox/LootboxContent.h"

namespace bc {

class LootboxSceneManager final : public Component {
public:
    // Scene builder side.
    void SetLootboxes(std::vector<LootboxContent> lootboxes) { _lootboxes = std::move(lootboxes); }
    void SetAllItems(std::vector<const GridPartInfo*> allItems) { _allItems = std::move(allItems); }
    void SetItemsPerRandomShuffle(int count) { _itemsPerRandomShuffle = count; }
    void SetCollectButton(Button* button) { _collectButton = button; }

    void Start() override;
    void OnDestroy() override { _collectConnection.Reset(); }

    // Records the parts of box `num` for the garage ("AddedParts", "IsNewPartsAdded").
    void SaveParts(int num);
    // Box `num` as configured, or a fresh draw from the pool past the configured ones.
    LootboxContent GetLootBoxItems(int num) const;
    void OnCollectButtonClick();

    const LootboxContent& Granted() const { return _granted; }

private:
    std::vector<LootboxContent> _lootboxes;
    std::vector<const GridPartInfo*> _allItems;
    int _itemsPerRandomShuffle = 3;
    Ref<Button> _collectButton;
    Connection _collectConnection;
    LootboxContent _granted;
};

}  // namespace bc
