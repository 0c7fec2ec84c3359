#pragma once
// The rules both lootbox controllers share: which parts box `num` holds, how a grant is
// recorded for the garage, and what a random box's odds honestly are.
#include <string>
#include <vector>

#include "lootbox/LootboxContent.h"

namespace bc {

class LootboxGrant {
public:
    // Box `num` as configured, or a fresh draw of `itemsPerRandomShuffle` items from `allItems`
    // past the configured ones (uniform and independent, with the engine's seeded random
    // source). `who` names the caller in the log lines of the damaged cases.
    static LootboxContent GetLootBoxItems(int num, const std::vector<LootboxContent>& lootboxes,
                                          const std::vector<const GridPartInfo*>& allItems,
                                          int itemsPerRandomShuffle, const char* who);

    // Sets "IsNewPartsAdded" and writes "AddedParts": one {"ID", "Quantity": 1} record per item
    // in grant order. Not saved here: the scene change that follows saves the store.
    static void SaveParts(const LootboxContent& granted);

    // One kind of the pool with its chance of being any one item of a random box.
    struct Odds {
        const GridPartInfo* part = nullptr;
        int count = 0;          // how often the pool lists it
        double chance = 0.0;    // count / pool size
    };
    // Every kind of the pool once, in the order it first appears; empty for an empty pool.
    static std::vector<Odds> PoolOdds(const std::vector<const GridPartInfo*>& allItems);
};

}  // namespace bc
