#include "grid/PartTemplate.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "grid/GameLayers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/WheelPose.h"
#include "engine/render/MeshDistortion.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "grid/MainGridPart.h"
#include "parts/CorrectionEffects.h"
#include "parts/MainPart.h"
#include "parts/PartDamageController.h"
#include "parts/PartInfo.h"
#include "parts/WheelPart.h"

namespace bc {
namespace {

// A wheel's turning pieces are the ones centred on its axle (the part's z axis through the
// wheel's centre): tyre, rim, hub. The rest (the mount) stays on the part and does not spin.
bool OnTheAxle(const ModelPiece& piece)
{
    constexpr float Tolerance = 1e-4f;
    return std::abs(piece.position.x) < Tolerance && std::abs(piece.position.y) < Tolerance;
}

// The unconnected look's second cue, for eyes that cannot tell its colour from the others: a
// dashed dark-and-yellow outline around the part's cells, like tape round a work site. It lies
// in front of the model (models reach about 0.4 cell towards the camera, bolts and lamps a
// little more) and over the outer rim of its cells, so it shows whatever the part's colour.
// Built in the template's own orientation; as a child of the part it turns with it.
constexpr float MarkDepth = -0.5f;  // part-local z; -z faces the camera
constexpr float MarkThickness = 0.02f;
constexpr float MarkInside = 0.07f;   // how far the band reaches into the cell from its edge
constexpr float MarkOutside = 0.02f;  // and out over the gap between cells
constexpr int DashesPerCell = 4;      // even, so the dashes run on unbroken from cell to cell
constexpr Color MarkDark = Color::Rgb(28, 28, 28);
constexpr Color MarkLight = Color::Rgb(255, 212, 26);

void BuildNotConnectedMark(Scene& scene, GridPart& part, const std::vector<Vector2Int>& additionalDimensions)
{
    std::vector<Vector2Int> cells{{0, 0}};
    for (Vector2Int d : additionalDimensions)
        if (std::find(cells.begin(), cells.end(), d) == cells.end()) cells.push_back(d);
    auto occupied = [&cells](Vector2Int c) { return std::find(cells.begin(), cells.end(), c) != cells.end(); };

    GameObject& mark = scene.CreateGameObject("NotConnectedMark", &part.transform());
    const float width = MarkInside + MarkOutside;
    const float dash = 1.0f / DashesPerCell;
    for (Vector2Int cell : cells) {
        for (Vector2Int side : {Vector2Int(0, -1), Vector2Int(0, 1), Vector2Int(-1, 0), Vector2Int(1, 0)}) {
            if (occupied(cell + side)) continue;  // an inner edge: both sides are the part
            const bool horizontal = side.y != 0;
            // The band's middle line, just inside the cell's edge.
            const float across = 0.5f + 0.5f * (MarkOutside - MarkInside);
            const Vector2 middle = Vector2(cell) + across * Vector2(side);
            // Where sides meet at a corner, the horizontal one lies in front, so the overlap
            // never flickers between the two.
            const float z = MarkDepth + (horizontal ? 0.0f : 0.25f * MarkThickness);
            for (int k = 0; k < DashesPerCell; ++k) {
                const float along = -0.5f + (static_cast<float>(k) + 0.5f) * dash;
                const Vector2 at = middle + (horizontal ? Vector2(along, 0) : Vector2(0, along));
                GameObject& piece = scene.CreateGameObject("Dash", &mark.transform());
                piece.transform().SetLocalPosition({at.x, at.y, z});
                piece.transform().SetLocalScale(horizontal ? Vector3(dash, width, MarkThickness)
                                                           : Vector3(width, dash, MarkThickness));
                piece.AddComponent<MeshRenderer>(MeshKind::Box, k % 2 == 0 ? MarkDark : MarkLight);
            }
        }
    }
    part.SetNotConnectedMark(&mark);
}

}  // namespace

GameObject& PartTemplate::Build(Scene& scene, Transform* parent) const
{
    GameObject& root = scene.CreateGameObject(info ? info->Id() : std::string("Part"), parent);

    // The vehicle component comes first: the grid part points to it, and the assembly finds
    // it on the same object, as the kind's own class.
    const PartType type = info ? info->Type() : PartType::Block;
    CarPart* carPart = nullptr;
    MainPart* mainPart = nullptr;
    WheelPart* wheelPart = nullptr;
    if (type == PartType::Cabin) {
        carPart = mainPart = &root.AddComponent<MainPart>();
    } else if (type == PartType::Wheel) {
        carPart = wheelPart = &root.AddComponent<WheelPart>();
    } else {
        carPart = &root.AddComponent<CarPart>();
    }
    carPart->SetInfo(info);
    GridPart& gridPart = type == PartType::Cabin ? root.AddComponent<MainGridPart>() : root.AddComponent<GridPart>();
    // No particle systems yet; the assembly still finds the effects it hands on.
    if (mainPart) mainPart->SetCorrectionEffects(&root.AddComponent<CorrectionEffects>());
    if (wheelPart) {
        // The wheel's physics, inert on the grid: the assembled vehicle activates it.
        WheelCollider& collider = root.AddComponent<WheelCollider>();
        const WheelValues wheelValues = wheel.value_or(WheelValues{});
        collider.radius = wheelValues.radius;
        collider.suspensionDistance = wheelValues.suspensionDistance;
        collider.spring = wheelValues.spring;
        collider.damper = wheelValues.damper;
        collider.forwardFriction = wheelValues.forwardFriction;
        collider.sidewaysFriction = wheelValues.sidewaysFriction;
        collider.wheelMass = wheelValues.mass;
        collider.layerMask = LayerMask::Layer(GameLayers::Track);
        collider.SetEnabled(false);
        wheelPart->SetWheel(&collider);
    }

    // The wheel's pieces turn together under one object, posed on the wheel collider once the
    // vehicle is assembled. At rest it sits exactly on the part, where the collider is, so the
    // model does not move when the pose takes over with the wheel unspun.
    Transform* wheelModel = nullptr;
    if (wheelPart) {
        GameObject& turning = scene.CreateGameObject("WheelModel", &root.transform());
        WheelPose& pose = turning.AddComponent<WheelPose>();
        pose.SetWheel(root.GetComponent<WheelCollider>());
        pose.SetEnabled(false);
        wheelPart->SetWheelBehaviour({&pose});
        wheelModel = &turning.transform();
    }

    std::vector<MeshRenderer*> lookRenderers;
    for (std::size_t i = 0; i < model.size(); ++i) {
        const ModelPiece& piece = model[i];
        Transform* parentOfPiece = wheelModel && OnTheAxle(piece) ? wheelModel : &root.transform();
        GameObject& child = scene.CreateGameObject("Piece" + std::to_string(i), parentOfPiece);
        child.transform().SetLocalPosition(piece.position);
        child.transform().SetLocalEulerAngles(piece.eulerAngles);
        child.transform().SetLocalScale(piece.scale);
        MeshRenderer& renderer = child.AddComponent<MeshRenderer>(piece.mesh, piece.color);
        if (piece.look) lookRenderers.push_back(&renderer);
    }
    // Starts every look piece in the unconnected colour: a fresh part touches nothing yet.
    gridPart.SetTemplate(values, std::move(lookRenderers), carPart);
    BuildNotConnectedMark(scene, gridPart, values.additionalDimensions);

    // Every part wears down; its dent shows on the whole model (one entry, pushed in from above).
    MeshDistortion& distortion = root.AddComponent<MeshDistortion>();
    distortion.entries.push_back(MeshDistortion::Entry{});
    PartDamageController& damage = root.AddComponent<PartDamageController>();
    damage.SetVisualDistort(&distortion);
    gridPart.SetDamageController(&damage);

    for (const ColliderShape& shape : colliders) {
        BoxCollider& box = root.AddComponent<BoxCollider>();
        box.center = shape.center;
        // Only boxes exist so far; a sphere stands in as its bounding cube. That is enough for
        // the pointer to pick the part, but a vehicle body made of it would drag wheel cubes
        // along the ground, so the body wants the real sphere once colliders have one.
        box.size = shape.kind == ColliderShape::Kind::Box ? shape.size : Vector3(2.0f * shape.radius);
    }
    return root;
}

GridPart& PartTemplate::Spawn(Transform& parent) const
{
    return *Instantiate(*this, parent).GetComponent<GridPart>();
}

}  // namespace bc
