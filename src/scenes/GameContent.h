#pragma once
// Everything the scenes are built from, read once from the content folder at start-up (see
// scenes/content/ContentLoader.h). A bad file stops the game before the first scene with a
// message naming it.
//
// The content owns the part definitions, their templates and menu records; the settings
// records and the part objects of every scene point into it. That is why it can be neither
// copied nor moved, and why the lists are deques: appending never moves an element. The part
// definitions carry their upgrade level, so it survives scene loads as long as the content.
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "composition/GameSettings.h"
#include "grid/GridPartInfo.h"
#include "grid/PartTemplate.h"
#include "run/levels/EnvironmentSpawner.h"
#include "scenes/levels/CanisterTemplate.h"
#include "scenes/levels/CoinTemplate.h"
#include "scenes/levels/CollectEffectTemplate.h"
#include "scenes/levels/EnvironmentTemplate.h"
#include "scenes/levels/LevelTemplate.h"
#include "scenes/lootbox/LootboxSceneContent.h"
#include "parts/PartInfo.h"
#include "sdk/TarvixSettings.h"

namespace bc {

// The sea around the track: wave pieces rocked by OceanWavesEffect.
struct OceanContent {
    float rotateTime = 2.5f;            // seconds per quarter of the swing
    Vector2 rotationBorders{-3.0f, 3.0f};  // degrees about the pieces' local y
    Color color = Color::Rgb(58, 127, 196);
};

// A kind of part with a number of units, as the garage's inventory counts them.
struct PartCount {
    const GridPartInfo* part = nullptr;  // owned by the content
    int quantity = 0;                    // at least 1
};

// What the garage screen's menu is made of (garage.json "menu"). Every kind listed here is one
// the saved layout can name, of a type the menu has a tab for, and no Cabin: the main part is
// always placed from the saved layout, and the menu never hands out a second one while it is
// on the grid.
struct GarageMenuContent {
    // Which part types get a tab, in tab order.
    std::vector<PartType> menuOrder;
    // The inventory of the first garage; at most one entry per kind, no cargo (cargo is handed
    // out level by level). Lists every kind of the starter layout but its cabin and cargo, so
    // a starter part taken off the grid has a cell to go back to.
    std::vector<PartCount> firstTimeParts;
    // Cargo only, at least one objective of at least one entry: level L adds objective
    // (L - 1) mod size when it is first played.
    std::vector<std::vector<PartCount>> cargoObjectives;
    std::string cargoTipText;  // shown when the start finds cargo off the vehicle
    float tipShowTime = 0;     // seconds the tip takes to fade; 0 shows nothing
};

// What the lootbox scene grants (lootboxes.json). Box k is the (k + 1)-th unlock; an unlock
// past the configured boxes draws itemsPerRandomShuffle items from randomPool, uniformly and
// independently. Only kinds the menu keeps, and neither cabins nor cargo: a granted cargo
// would be one more unit the next run had to carry.
struct LootboxesContent {
    std::vector<std::vector<const GridPartInfo*>> boxes;  // by box number, in grant order
    // The pool with each kind as often as its weight, so a uniform draw honours the weights.
    std::vector<const GridPartInfo*> randomPool;
    int itemsPerRandomShuffle = 3;
    LootboxSceneContent scene;
};

struct GameContent {
    GameContent() = default;
    GameContent(const GameContent&) = delete;
    GameContent& operator=(const GameContent&) = delete;

    std::string directory;
    // In the order of the parts file; entry i of each list belongs to the same kind.
    std::deque<PartInfo> parts;
    std::deque<PartTemplate> partTemplates;
    std::deque<GridPartInfo> gridParts;
    // The levels in the file's order (the tutorial among them), their pickups and the scenery
    // of the run (levels.json). The levels point at the pickups, the pickups at their effects.
    CollectEffectTemplate coinEffect;
    CollectEffectTemplate canisterEffect;
    CoinTemplate coin;
    CanisterTemplate canister;
    std::deque<LevelTemplate> levels;
    std::deque<EnvironmentTemplate> environments;
    EnvironmentSpawner::Fields environment;  // points into `environments`
    OceanContent ocean;
    // The garage menu and the lootboxes; they point at `gridParts`.
    GarageMenuContent garageMenu;
    LootboxesContent lootboxes;
    // Declared after the lists it points into.
    GameSettings settings;
    // The publisher SDK's settings asset (TarvixSettings.json); the SDK reads it from here.
    TarvixSettings tarvixSettings;

    // The menu record of the kind with this definition ID, or null.
    const GridPartInfo* FindGridPart(std::string_view id) const
    {
        for (const GridPartInfo& entry : gridParts)
            if (entry.Part().Id() == id) return &entry;
        return nullptr;
    }
    // The level with this id, or null.
    const LevelTemplate* FindLevel(std::string_view id) const
    {
        for (const LevelTemplate& level : levels)
            if (level.id == id) return &level;
        return nullptr;
    }
    // Back to nothing loaded; the directory stays.
    void Clear()
    {
        tarvixSettings = TarvixSettings{};
        settings = GameSettings{};
        lootboxes = LootboxesContent{};
        garageMenu = GarageMenuContent{};
        ocean = OceanContent{};
        environment = EnvironmentSpawner::Fields{};
        environments.clear();
        levels.clear();
        coin = CoinTemplate{};
        canister = CanisterTemplate{};
        coinEffect = CollectEffectTemplate{};
        canisterEffect = CollectEffectTemplate{};
        gridParts.clear();
        partTemplates.clear();
        parts.clear();
    }
};

// Build indices of the scene list.
enum SceneIndex : int { GameSceneIndex = 0, LootboxSceneIndex = 1 };

}  // namespace bc
