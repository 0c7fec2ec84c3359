#pragma once
// A grid constructor without a scene: it holds a grid model built by the caller (for example
// GridInfo::Make) and answers a cell's world position from its visual's centre, as the real one
// does. Cells without a visual answer the origin.
#include <utility>

#include "grid/CellVisual.h"
#include "grid/GridInfo.h"
#include "grid/IGridConstructor.h"

namespace bc::test {

class FakeGridConstructor final : public IGridConstructor {
public:
    explicit FakeGridConstructor(GridInfo info) : _info(std::move(info)) {}

    GridInfo& Info() override { return _info; }
    Vector3 GetCellWorldPosition(int x, int y) const override
    {
        if (!_info.Contains({x, y})) return Vector3(0);
        const CellVisual* visual = _info.Item(x, y).Visual();
        const Transform* center = visual ? visual->Center() : nullptr;
        return center ? center->position() : Vector3(0);
    }

private:
    GridInfo _info;
};

}  // namespace bc::test
