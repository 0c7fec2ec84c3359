#pragma once
// The display copy of a granted part: its template's model pieces and nothing else (no grid,
// vehicle or physics components), in the assembled colour the garage's menu icons show, turned
// a little so its depth reads, and fitted into a cube of `size` around its centre so a long
// block and a small wheel sit in one row without overlapping.
namespace bc {

class GridPartInfo;
class Scene;
class Transform;

struct LootboxPartModelLook {
    float size = 1.3f;  // edge of the cube it is fitted into, world units
    float yaw = -20.0f;  // degrees about the vertical
};

Transform& BuildLootboxPartModel(Scene& scene, const GridPartInfo& item, Transform& parent,
                                 const LootboxPartModelLook& look);

}  // namespace bc
