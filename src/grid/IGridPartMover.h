#pragma once
#include "engine/math/Math.h"

namespace bc {

class GridPart;

class IGridPartMover {
public:
    virtual ~IGridPartMover() = default;
    // Start dragging the part with the finger that is down.
    virtual void Move(GridPart& part) = 0;
    // Turn a placed part after a tap.
    virtual void Rotate(GridPart& part) = 0;
    // Put the part at a cell without any test.
    virtual void ForcePlace(GridPart& part, Vector2Int cell) = 0;
};

}  // namespace bc
