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
#include "parts/PartInfo.h"

namespace bc {

// The sea around the track: wave pieces rocked by OceanWavesEffect.
struct OceanContent {
    float rotateTime = 2.5f;            // seconds per quarter of the swing
    Vector2 rotationBorders{-3.0f, 3.0f};  // degrees about the pieces' local y
    Color color = Color::Rgb(58, 127, 196);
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
    // Declared after the lists it points into.
    GameSettings settings;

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
        settings = GameSettings{};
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
