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
#include "vehicle/parts/PartInfo.h"

namespace bc {

// The track of the game scene: a smooth curve through the points (world z along, y up).
struct TrackContent {
    std::vector<Vector2> points;  // (z, y)
    float width = 3.0f;
    float thickness = 1.0f;
    Color top = Color::Rgb(107, 90, 74);
    Color side = Color::Rgb(74, 60, 48);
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
    TrackContent track;
    // Declared after the lists it points into.
    GameSettings settings;

    // The menu record of the kind with this definition ID, or null.
    const GridPartInfo* FindGridPart(std::string_view id) const
    {
        for (const GridPartInfo& entry : gridParts)
            if (entry.Part().Id() == id) return &entry;
        return nullptr;
    }
    // Back to nothing loaded; the directory stays.
    void Clear()
    {
        settings = GameSettings{};
        track = TrackContent{};
        gridParts.clear();
        partTemplates.clear();
        parts.clear();
    }
};

// Build indices of the scene list.
enum SceneIndex : int { GameSceneIndex = 0 };

}  // namespace bc
