#pragma once
// The display copy of a granted part: its template's model pieces and nothing else (no grid,
// vehicle or physics components), in the assembled colour the garage's menu icons show, turned
// a little so its depth reads, and fitted into a cube of `size` around its centre so a long
// block and a small wheel sit in one row without overlapping.
//
// Worked out in two steps: Prepare is a function of the content alone (it may run on the
// background loader's worker), Build makes the objects on the main thread.
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "grid/PartTemplate.h"

namespace bc {

class GridPartInfo;
class Scene;
class Transform;

struct LootboxPartModelLook {
    float size = 1.3f;   // edge of the cube it is fitted into, world units
    float yaw = -20.0f;  // degrees about the vertical
};

struct LootboxPartModel {
    std::string name;  // the part's id
    float yaw = 0.0f;
    float scale = 1.0f;        // of the pieces, fitted into the cube
    Vector3 offset{0, 0, 0};   // of the pieces, centring them on the root
    std::vector<ModelPiece> pieces;  // with the colours they show

    static LootboxPartModel Prepare(const GridPartInfo& item, const LootboxPartModelLook& look);
    Transform& Build(Scene& scene, Transform& parent) const;
};

}  // namespace bc
