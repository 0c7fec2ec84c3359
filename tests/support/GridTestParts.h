#pragma once
// Part objects for grid tests and benchmarks, and the directed connectivity walk the vehicle
// assembly performs: depth-first from one part, in neighbour-list order, each part once.
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scene/Scene.h"
#include "grid/GridPart.h"
#include "grid/IGridInfoHandler.h"
#include "parts/CarPart.h"
#include "parts/PartInfo.h"

namespace bc::test {

// A part object of definition `info` whose Id is info.Id() + suffix, with its pivot at `pivot`
// (not recorded on any grid).
inline GridPart& MakeGridPart(Scene& scene, PartInfo& info, const std::string& suffix, Vector2Int pivot,
                              std::vector<Vector2Int> additionalDimensions, std::vector<Vector2Int> connectionPoints)
{
    GameObject& object = scene.CreateGameObject(info.Id() + suffix);
    CarPart& carPart = object.AddComponent<CarPart>();
    carPart.SetInfo(&info);
    GridPart& part = object.AddComponent<GridPart>();
    GridPart::TemplateValues values;
    values.additionalDimensions = std::move(additionalDimensions);
    values.connectionPoints = std::move(connectionPoints);
    part.SetTemplate(values, {}, &carPart);
    part.SetId(suffix);
    part.SetPivotPosition(pivot);
    return part;
}

// Every part reached from `start` (itself first), in the order a depth-first walk over
// GetAllConnectedTo visits them. The relation is directed: a part is reached through the
// connection points of the part before it, whatever its own connection points say.
inline std::vector<GridPart*> WalkConnected(const IGridInfoHandler& grid, GridPart& start)
{
    std::vector<GridPart*> order;
    std::unordered_set<const GridPart*> visited;
    // Explicit stack of (part, next neighbour index) so deep chains cannot overflow the call stack.
    std::vector<std::pair<std::vector<GridPart*>, std::size_t>> stack;
    visited.insert(&start);
    order.push_back(&start);
    stack.emplace_back(grid.GetAllConnectedTo(start), 0);
    while (!stack.empty()) {
        auto& [neighbours, next] = stack.back();
        if (next == neighbours.size()) {
            stack.pop_back();
            continue;
        }
        GridPart* part = neighbours[next++];
        if (!visited.insert(part).second) continue;
        order.push_back(part);
        stack.emplace_back(grid.GetAllConnectedTo(*part), 0);  // invalidates the references above
    }
    return order;
}

}  // namespace bc::test
