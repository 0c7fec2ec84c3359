#pragma once
// The component on one cell of the garage grid: marks the point where a part whose pivot lies
// in this cell is placed.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace bc {

class CellVisual final : public Component {
public:
    Transform* Center() const { return _center.Get(); }
    void SetCenter(Transform* center) { _center = center; }

private:
    Ref<Transform> _center;
};

}  // namespace bc
