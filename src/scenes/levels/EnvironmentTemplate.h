#pragma once
// One scenery tile of an environment, built from primitives: a strip of land with rolling
// hills at the back and trees and rocks in front, as seen from the track. The environment
// spawner lays the same template on a grid of cells behind the track; each tile varies its
// layout by its place among the spawner's children, so the rows do not repeat visibly, yet the
// same level always looks the same.
//
// Tile space: x from 0 (far) to cellSize.x (towards the track), z from 0 to cellSize.y along the
// track, y up from the land's surface at LandHeight.
#include <limits>
#include <string>

#include "engine/math/Math.h"
#include "engine/scene/ObjectTemplate.h"

namespace bc {

class EnvironmentTemplate final : public ObjectTemplate {
public:
    enum class Trees { Round, Pine, Cactus };

    std::string name;
    Vector2 cellSize{24, 30};  // the spawner's cell
    Color ground = Color::Rgb(111, 174, 90);
    Color hills = Color::Rgb(95, 158, 76);
    Trees trees = Trees::Round;
    Color foliage = Color::Rgb(47, 125, 58);
    Color trunk = Color::Rgb(107, 74, 47);
    Color rocks = Color::Rgb(138, 143, 150);
    int treeCount = 5;
    int rockCount = 3;
    // The world height of an opaque sea's surface under the tiles, or minus infinity when there
    // is none: the hills sink below it, and what of them lies under it need not be drawn.
    float seaSurface = -std::numeric_limits<float>::infinity();

    // Height of the land, a little above the sea and below the track's top at its start.
    static constexpr float LandHeight = -0.9f;
    // Nothing is built closer to the track's side of the tile than this.
    static constexpr float ShoreWidth = 3.0f;

    GameObject& Build(Scene& scene, Transform* parent) const override;
};

}  // namespace bc
