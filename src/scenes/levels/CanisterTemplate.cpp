/*
 * Supplies the fuel canister's controller and builds its model from four primitives placed around
 * the model's origin.
 */
#include "scenes/levels/CanisterTemplate.h"

#include "run/pickups/CanisterController.h"
#include "scenes/levels/ScenePieces.h"

namespace bc {

PickupController& CanisterTemplate::AddController(GameObject& root) const
{
    return root.AddComponent<CanisterController>();
}

void CanisterTemplate::BuildModel(Scene& scene, Transform& model) const
{
    AddPiece(scene, model, MeshKind::Box, {0, 0, 0}, {0, 0, 0}, {0.35f, 0.75f, 0.55f}, Color::Rgb(208, 46, 38), "Can");
    // Slightly larger than the can and shifted along x, so its front stands at 0.01 + 0.18 = 0.19,
    // ahead of the can's 0.175, and is not hidden inside it.
    AddPiece(scene, model, MeshKind::Box, {0.01f, 0.05f, 0}, {0, 0, 0}, {0.36f, 0.14f, 0.56f}, Color::Rgb(242, 226, 190),
             "Band");
    AddPiece(scene, model, MeshKind::Cylinder, {0, 0.45f, 0.15f}, {0, 0, 0}, {0.14f, 0.14f, 0.14f}, Color::Rgb(40, 40, 44),
             "Cap");
    AddPiece(scene, model, MeshKind::Box, {0, 0.42f, -0.1f}, {0, 0, 0}, {0.12f, 0.08f, 0.25f}, Color::Rgb(150, 30, 26),
             "Handle");
}

}  // namespace bc
