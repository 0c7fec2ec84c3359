/*
 * Supplies the coin's controller and builds its model from two flat cylinders.
 */
#include "scenes/levels/CoinTemplate.h"

#include "run/pickups/CoinController.h"
#include "scenes/levels/ScenePieces.h"

namespace bc {

PickupController& CoinTemplate::AddController(GameObject& root) const { return root.AddComponent<CoinController>(); }

void CoinTemplate::BuildModel(Scene& scene, Transform& model) const
{
    // A cylinder's axis along x faces the camera.
    AddPiece(scene, model, MeshKind::Cylinder, {0, 0, 0}, {0, 0, 90}, {0.7f, 0.12f, 0.7f}, Color::Rgb(230, 176, 34), "Disc");
    // Reaches from 0.02 to 0.08 along x while the disc ends at 0.06, so the face stands out by
    // 0.02 towards the camera.
    AddPiece(scene, model, MeshKind::Cylinder, {0.05f, 0, 0}, {0, 0, 90}, {0.46f, 0.06f, 0.46f}, Color::Rgb(255, 222, 89),
             "Face");
}

}  // namespace bc
