#pragma once
// What the lootbox scene's builder needs that follows from the content alone: the display
// model of every kind a box can grant, with its label, and the pool's odds as shown. Made by
// Prepare off the main thread while the win screen fades, so the scene's activation only
// makes objects. Holds no object, handle or GL resource: it is plain data, handed to the main
// thread once, complete.
#include <string>
#include <vector>

#include "scenes/lootbox/LootboxPartModel.h"

namespace bc {

struct LootboxesContent;

struct LootboxScenePlan {
    struct Item {
        const GridPartInfo* part = nullptr;  // owned by the content
        LootboxPartModel model;
        std::string label;
    };
    struct OddsLine {
        std::string part;
        std::string chance;  // "14.3%"
    };
    std::vector<Item> items;  // each kind once
    std::vector<OddsLine> odds;

    // Reads only content that no one changes after start-up (models, names, the pool).
    static LootboxScenePlan Prepare(const LootboxesContent& boxes);
    const Item* Find(const GridPartInfo* part) const;
    // A part's name as the scene shows it (its id when it has no name).
    static std::string Label(const GridPartInfo& part);
};

}  // namespace bc
