#pragma once
// Reads lootboxes.json (content/README.md describes it) into GameContent's LootboxesContent:
// the configured boxes by box number, and the weighted pool that boxes past them are drawn
// from. Called by LoadContent after the garage: the granted parts join the garage's inventory,
// so they must be kinds it can hold (see GarageContentLoader::InventoryKind), and no cargo,
// which the levels hand out.
#include "scenes/content/ContentNode.h"

namespace bc {

struct GameContent;

class LootboxContentLoader {
public:
    // Throws content::Problem naming the JSON path and what is wrong.
    static void Read(const content::Json& file, GameContent& out);

    // Bounds that keep a typo from filling memory: the pool is stored with each kind repeated
    // by its weight, and a random box shows every item it draws.
    static constexpr int MaxWeight = 100;
    static constexpr int MaxItemsPerRandomShuffle = 10;
    static constexpr int MaxTrackLoops = 100;
};

}  // namespace bc
