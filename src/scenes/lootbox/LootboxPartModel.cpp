#include "scenes/lootbox/LootboxPartModel.h"

#include <algorithm>
#include <string>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "grid/GridPartInfo.h"
#include "grid/PartTemplate.h"
#include "parts/PartInfo.h"

namespace bc {
namespace {

// The box around the model's pieces, from the corners of each turned unit primitive.
void Bounds(const PartTemplate& part, Vector3& lo, Vector3& hi)
{
    lo = Vector3(1e9f);
    hi = Vector3(-1e9f);
    for (const ModelPiece& piece : part.model) {
        const Quaternion rotation = Math::Euler(piece.eulerAngles);
        for (int corner = 0; corner < 8; ++corner) {
            const Vector3 local{(corner & 1 ? 0.5f : -0.5f) * piece.scale.x, (corner & 2 ? 0.5f : -0.5f) * piece.scale.y,
                                (corner & 4 ? 0.5f : -0.5f) * piece.scale.z};
            const Vector3 p = piece.position + rotation * local;
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
    }
    if (part.model.empty()) lo = hi = Vector3(0);
}

}  // namespace

Transform& BuildLootboxPartModel(Scene& scene, const GridPartInfo& item, Transform& parent,
                                 const LootboxPartModelLook& look)
{
    const PartTemplate& model = item.Model();
    GameObject& root = scene.CreateGameObject(item.Part().Id(), &parent);
    root.transform().SetLocalPosition({0, 0, 0});
    root.transform().SetLocalEulerAngles({0, look.yaw, 0});

    Vector3 lo, hi;
    Bounds(model, lo, hi);
    const Vector3 extent = hi - lo;
    const float largest = std::max({extent.x, extent.y, extent.z, 1e-3f});
    // Small parts keep their size; only the big ones shrink to fit.
    const float scale = std::min(1.0f, look.size / largest);
    GameObject& pieces = scene.CreateGameObject("Model", &root.transform());
    pieces.transform().SetLocalScale(Vector3(scale));
    pieces.transform().SetLocalPosition(-(lo + hi) * 0.5f * scale);
    for (std::size_t i = 0; i < model.model.size(); ++i) {
        const ModelPiece& piece = model.model[i];
        GameObject& child = scene.CreateGameObject("Piece" + std::to_string(i), &pieces.transform());
        child.transform().SetLocalPosition(piece.position);
        child.transform().SetLocalEulerAngles(piece.eulerAngles);
        child.transform().SetLocalScale(piece.scale);
        child.AddComponent<MeshRenderer>(piece.mesh, piece.look ? model.values.assMat : piece.color);
    }
    return root.transform();
}

}  // namespace bc
