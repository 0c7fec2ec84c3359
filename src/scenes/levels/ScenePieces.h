/*
 * Makes one coloured primitive under a parent and hands back its transform, so a caller can keep
 * the piece and move it later.
 */
#pragma once
// Low-poly scenery is built from unit primitives in flat colours (see MeshRenderer).
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/render/FrameDrawData.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"

namespace bc {

inline Transform& AddPiece(Scene& scene, Transform& parent, MeshKind mesh, Vector3 position, Vector3 euler,
                           Vector3 scale, Color color, std::string name = "Piece")
{
    GameObject& piece = scene.CreateGameObject(std::move(name), &parent);
    piece.AddComponent<MeshRenderer>(mesh, color);
    Transform& t = piece.transform();
    // All three are in the parent's space, so moving or turning the parent carries the piece
    // along.
    t.SetLocalPosition(position);
    t.SetLocalEulerAngles(euler);
    t.SetLocalScale(scale);
    return t;
}

}  // namespace bc
