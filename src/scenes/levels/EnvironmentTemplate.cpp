#include "scenes/levels/EnvironmentTemplate.h"

#include <cstdint>

#include "scenes/levels/ScenePieces.h"

namespace bc {
namespace {

// A small generator of its own: the tiles must not draw from the game's seeded random source,
// or adding scenery would change every particle and roll of a run.
class TileRandom {
public:
    explicit TileRandom(std::uint32_t seed) : _state(seed * 747796405u + 2891336453u) {}
    float Range(float lo, float hi)
    {
        _state = _state * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(_state >> 8) / static_cast<float>(1u << 24);
    }

private:
    std::uint32_t _state;
};

Color Shade(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

}  // namespace

GameObject& EnvironmentTemplate::Build(Scene& scene, Transform* parent) const
{
    GameObject& root = scene.CreateGameObject("Environment " + name, parent);
    Transform& t = root.transform();
    const std::uint32_t place = parent ? static_cast<std::uint32_t>(parent->children().size()) : 0u;
    TileRandom random(place + 1u);
    const float w = cellSize.x, l = cellSize.y;
    const float front = w - ShoreWidth;  // the land ends here, towards the track

    // Land: a slab whose top is the surface, reaching a little past the tile along z so
    // neighbouring tiles meet without a seam.
    AddPiece(scene, t, MeshKind::Box, {front * 0.5f, LandHeight - 0.5f, l * 0.5f}, {0, 0, 0}, {front, 1.0f, l + 0.2f},
             ground, "Land");

    // Hills at the back: wide spheres sunk into the land.
    for (int k = 0; k < 2; ++k) {
        const float r = random.Range(0.35f, 0.6f) * l;
        const Vector3 at{random.Range(0.15f, 0.35f) * w, LandHeight - r * 0.45f, (k + random.Range(0.1f, 0.9f)) * l * 0.5f};
        Transform& hill = AddPiece(scene, t, MeshKind::Sphere, at, {0, 0, 0}, {r * 1.3f, r * 1.1f, r * 2.0f},
                                   Shade(hills, random.Range(0.85f, 1.05f)), "Hill");
        // Most of a hill lies under the land and the sea; what is under the sea cannot show
        // from above it and need not be drawn, which saves most of the hill's pixels.
        hill.gameObject().GetComponent<MeshRenderer>()->hiddenBelow = seaSurface;
    }

    for (int k = 0; k < treeCount; ++k) {
        const float x = random.Range(0.5f, 0.95f) * front;
        const float z = (k + random.Range(0.1f, 0.9f)) * l / static_cast<float>(treeCount);
        const float s = random.Range(0.8f, 1.4f);
        switch (trees) {
        case Trees::Round:
            AddPiece(scene, t, MeshKind::Cylinder, {x, LandHeight + 0.8f * s, z}, {0, 0, 0}, {0.3f * s, 1.6f * s, 0.3f * s},
                     trunk, "Trunk");
            AddPiece(scene, t, MeshKind::Sphere, {x, LandHeight + 2.2f * s, z}, {0, 0, 0}, {1.8f * s, 1.8f * s, 1.8f * s},
                     Shade(foliage, random.Range(0.9f, 1.1f)), "Crown");
            break;
        case Trees::Pine:
            AddPiece(scene, t, MeshKind::Cylinder, {x, LandHeight + 0.6f * s, z}, {0, 0, 0}, {0.25f * s, 1.2f * s, 0.25f * s},
                     trunk, "Trunk");
            // Two boxes on edge read as a layered cone from the side.
            AddPiece(scene, t, MeshKind::Box, {x, LandHeight + 1.7f * s, z}, {45, 0, 0}, {1.2f * s, 1.3f * s, 1.3f * s},
                     foliage, "Needles");
            AddPiece(scene, t, MeshKind::Box, {x, LandHeight + 2.6f * s, z}, {45, 0, 0}, {0.9f * s, 0.9f * s, 0.9f * s},
                     Shade(foliage, 1.12f), "Top");
            break;
        case Trees::Cactus:
            AddPiece(scene, t, MeshKind::Cylinder, {x, LandHeight + 1.1f * s, z}, {0, 0, 0}, {0.45f * s, 2.2f * s, 0.45f * s},
                     foliage, "Cactus");
            AddPiece(scene, t, MeshKind::Cylinder, {x, LandHeight + 1.3f * s, z + 0.45f * s}, {90, 0, 0},
                     {0.3f * s, 0.6f * s, 0.3f * s}, foliage, "Arm");
            AddPiece(scene, t, MeshKind::Cylinder, {x, LandHeight + 1.65f * s, z + 0.7f * s}, {0, 0, 0},
                     {0.28f * s, 0.7f * s, 0.28f * s}, foliage, "ArmUp");
            break;
        }
    }

    for (int k = 0; k < rockCount; ++k) {
        const float s = random.Range(0.5f, 1.2f);
        const Vector3 at{random.Range(0.6f, 1.0f) * front, LandHeight + 0.2f * s,
                         (k + random.Range(0.1f, 0.9f)) * l / static_cast<float>(rockCount)};
        AddPiece(scene, t, MeshKind::Box, at, {random.Range(-20, 20), random.Range(0, 90), random.Range(-15, 15)},
                 {1.1f * s, 0.8f * s, 1.3f * s}, Shade(rocks, random.Range(0.85f, 1.1f)), "Rock");
    }
    return root;
}

}  // namespace bc
