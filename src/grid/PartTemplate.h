#pragma once
// The template of one kind of part, read from content: its grid shape and press behaviour, its
// looks, a low-poly model built from primitives, its colliders and, for wheels, the wheel's
// physical values. Building it makes the part object with GridPart (MainGridPart for the
// cabin), CarPart (MainPart / WheelPart by kind), the model's renderers and the colliders.
//
// Model and colliders are in the part's local space, in grid cells: the pivot cell's centre is
// the origin, +x along the track, +y up, z across the grid (depth), one cell = 1 unit. The grid
// scales cells to their size.
#include <optional>
#include <vector>

#include "engine/render/FrameDrawData.h"
#include "engine/scene/ObjectTemplate.h"
#include "grid/GridPart.h"

namespace bc {

class PartInfo;

struct ModelPiece {
    MeshKind mesh = MeshKind::Box;
    Vector3 position{0, 0, 0};
    Vector3 eulerAngles{0, 0, 0};
    Vector3 scale{1, 1, 1};
    // Look pieces show the part's connected / unconnected / assembled colour; fixed pieces
    // keep their own colour (tyres, windows).
    bool look = true;
    Color color;
};

struct ColliderShape {
    enum class Kind { Box, Sphere };
    Kind kind = Kind::Box;
    Vector3 center{0, 0, 0};
    Vector3 size{1, 1, 1};  // box
    float radius = 0.5f;    // sphere
};

// What a wheel needs from its template (used by the physics wheel once it exists).
struct WheelValues {
    float radius = 0.5f;
    float suspensionDistance = 0.2f;
    float spring = 35000.0f;
    float damper = 4500.0f;
    float forwardFriction = 1.0f;
    float sidewaysFriction = 1.0f;
    float mass = 20.0f;
};

class PartTemplate final : public ObjectTemplate {
public:
    PartInfo* info = nullptr;  // owned by the content
    GridPart::TemplateValues values;
    std::vector<ModelPiece> model;
    std::vector<ColliderShape> colliders;
    std::optional<WheelValues> wheel;

    GameObject& Build(Scene& scene, Transform* parent) const override;
    // Instantiate under `parent` and answer the part.
    GridPart& Spawn(Transform& parent) const;
};

}  // namespace bc
