#pragma once
// One level, as its template builds it: the track and where its coins and fuel canisters go.
// A placement is (position, height): a position up to 1 is a fraction of the track's length,
// above 1 a distance along it in world units; the height lifts the pickup above the track.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/splines/SplineTrack.h"

namespace bc {

class ObjectTemplate;
class SignalBus;
class SplineTracer;

class Level : public Component {
public:
    // Keeps the signal bus, rebuilds the track's samples and builds every pickup as a child of
    // the level, coins first, each in the order of its list. A level without placements (or
    // without a pickup template) builds no pickups of that kind.
    void ConstructLevel(SignalBus& signalBus);
    // Points a tracer at this level's track.
    void SetPlayer(SplineTracer& tracer);

    SplineTrack* Spline() const { return _spline.Get(); }
    SignalBus* GetSignalBus() const { return _signalBus; }

    // Template side. The pickup templates outlive every level built from them (content).
    void SetSpline(SplineTrack* spline) { _spline = spline; }
    void SetCoins(const ObjectTemplate* coin, std::vector<Vector2> placementsWithHeight)
    {
        _coinObject = coin;
        _coinPlacementsWithHeight = std::move(placementsWithHeight);
    }
    void SetBatteries(const ObjectTemplate* canister, std::vector<Vector2> placementsWithHeight)
    {
        _batteryObject = canister;
        _batteryPlacementsWithHeight = std::move(placementsWithHeight);
    }
    const std::vector<Vector2>& CoinPlacements() const { return _coinPlacementsWithHeight; }
    const std::vector<Vector2>& BatteryPlacements() const { return _batteryPlacementsWithHeight; }

private:
    Ref<SplineTrack> _spline;
    const ObjectTemplate* _coinObject = nullptr;
    std::vector<Vector2> _coinPlacementsWithHeight;
    const ObjectTemplate* _batteryObject = nullptr;
    std::vector<Vector2> _batteryPlacementsWithHeight;
    SignalBus* _signalBus = nullptr;  // the scene's bus; set by ConstructLevel
};

}  // namespace bc
