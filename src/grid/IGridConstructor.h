/*
 * Interface that gives access to a grid's GridInfo and its cells' world positions.
 */
#pragma once
#include "engine/math/Math.h"

namespace bc {

class GridInfo;

class IGridConstructor {
public:
    virtual ~IGridConstructor() = default;
    virtual GridInfo& Info() = 0;
    virtual Vector3 GetCellWorldPosition(int x, int y) const = 0;
};

}  // namespace bc
