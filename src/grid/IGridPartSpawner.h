#pragma once
#include <map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "parts/CarPartStatsType.h"

namespace bc {

class GridPart;
class MainGridPart;
class PartTemplate;

class IGridPartSpawner {
public:
    using Stats = std::map<CarPartStatsType, int>;
    virtual ~IGridPartSpawner() = default;
    // A part from the garage menu, dragged at once under the finger that is down. False (and
    // nothing made) for a second cabin.
    virtual bool Spawn(const PartTemplate& part) = 0;
    // Null when there is none or it has been destroyed.
    virtual MainGridPart* MainPart() const = 0;
    // Every part object of the garage, in creation order. The list is shared with the vehicle
    // assembly; destroyed parts read as null through their handles until removed.
    virtual std::vector<Ref<GridPart>>& SpawnedParts() = 0;
    virtual const Stats& CurrentStats() const = 0;
    virtual void SubscribeStatsUpdated(Event<>::Handler handler) = 0;
    virtual void UnsubscribeStatsUpdated(const Event<>::Handler& handler) = 0;
    // The starter layout, in place of any parts already on the grid.
    virtual void ConstructFirstVehicle() = 0;
};

}  // namespace bc
