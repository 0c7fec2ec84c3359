#pragma once
#include "engine/math/Math.h"

namespace bc {

class GridPartInfo;

// One part of the starter layout: which kind, and the pivot cell it is placed at.
class SpawnablePart {
public:
    SpawnablePart(const GridPartInfo& info, Vector2Int gridPosition) : _gridPartInfo(&info), _gridPosition(gridPosition) {}
    const GridPartInfo& Info() const { return *_gridPartInfo; }
    Vector2Int GridPosition() const { return _gridPosition; }

private:
    const GridPartInfo* _gridPartInfo;  // owned by the content
    Vector2Int _gridPosition;
};

}  // namespace bc
