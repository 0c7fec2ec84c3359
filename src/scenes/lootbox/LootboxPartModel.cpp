/*
 * Fits a part's model into the display cube in two steps. Prepare measures the pieces, derives one
 * scale and a centring offset, and copies the pieces with their colours; Build turns that data
 * into a root carrying the yaw, a child carrying scale and offset, and one object per piece.
 */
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
    // Starts inside out, so the first corner replaces both bounds.
    lo = Vector3(1e9f);
    hi = Vector3(-1e9f);
    for (const ModelPiece& piece : part.model) {
        const Quaternion rotation = Math::Euler(piece.eulerAngles);
        // Bits 0, 1 and 2 of the corner pick the side on x, y and z: corner 5 is +x, -y, +z.
        for (int corner = 0; corner < 8; ++corner) {
            const Vector3 local{(corner & 1 ? 0.5f : -0.5f) * piece.scale.x, (corner & 2 ? 0.5f : -0.5f) * piece.scale.y,
                                (corner & 4 ? 0.5f : -0.5f) * piece.scale.z};
            const Vector3 p = piece.position + rotation * local;
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
    }
    // With no pieces the inverted start values would remain, so the box collapses to the origin.
    if (part.model.empty()) lo = hi = Vector3(0);
}

}  // namespace

LootboxPartModel LootboxPartModel::Prepare(const GridPartInfo& item, const LootboxPartModelLook& look)
{
    const PartTemplate& model = item.Model();
    LootboxPartModel out;
    out.name = item.Part().Id();
    out.yaw = look.yaw;
    Vector3 lo, hi;
    Bounds(model, lo, hi);
    const Vector3 extent = hi - lo;
    // The floor keeps the division below from dividing by zero for an empty model.
    const float largest = std::max({extent.x, extent.y, extent.z, 1e-3f});
    // Small parts keep their size; only the big ones shrink to fit.
    out.scale = std::min(1.0f, look.size / largest);
    // The offset is in scaled units: bounds of 1 to 3 on x at scale 0.65 give -1.3, which cancels
    // the scaled centre, 2 * 0.65.
    out.offset = -(lo + hi) * 0.5f * out.scale;
    out.pieces = model.model;
    for (ModelPiece& piece : out.pieces)
        if (piece.look) piece.color = model.values.assMat;
    return out;
}

Transform& LootboxPartModel::Build(Scene& scene, Transform& parent) const
{
    GameObject& root = scene.CreateGameObject(name, &parent);
    root.transform().SetLocalPosition({0, 0, 0});
    root.transform().SetLocalEulerAngles({0, yaw, 0});
    GameObject& model = scene.CreateGameObject("Model", &root.transform());
    // An object's own scale does not affect its local position, which is why the offset already
    // includes it.
    model.transform().SetLocalScale(Vector3(scale));
    model.transform().SetLocalPosition(offset);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const ModelPiece& piece = pieces[i];
        GameObject& child = scene.CreateGameObject("Piece" + std::to_string(i), &model.transform());
        child.transform().SetLocalPosition(piece.position);
        child.transform().SetLocalEulerAngles(piece.eulerAngles);
        child.transform().SetLocalScale(piece.scale);
        child.AddComponent<MeshRenderer>(piece.mesh, piece.color);
    }
    return root.transform();
}

}  // namespace bc
