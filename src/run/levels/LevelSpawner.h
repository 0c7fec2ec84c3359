#pragma once
// Builds the level of this run when the scene is composed: the tutorial on the first launch,
// otherwise level (L − 1) mod n of the list for level number L (a non-negative modulo, so a
// damaged stored number still picks a level). Points the vehicle's projector at the level's
// track and wins the run when the projector reaches its end (once per scene).
#include <vector>

#include "messaging/GameEvents.h"
#include "engine/core/Connection.h"
#include "engine/core/Ref.h"
#include "engine/splines/TrackProjector.h"
#include "run/levels/ILevelSpawner.h"
#include "run/levels/Level.h"

namespace bc {

class DiContainer;
class ObjectTemplate;
class SignalBus;
class TrackProjector;
class VehicleWrapper;

class LevelSpawner final : public ILevelSpawner {
public:
    class Settings {
    public:
        Settings() = default;
        // Each template builds an object with a Level (TutorialLevel for the first) at its root.
        Settings(const ObjectTemplate* tutorialLevel, std::vector<const ObjectTemplate*> levels)
            : _tutorialLevel(tutorialLevel), _levels(std::move(levels))
        {
        }
        const ObjectTemplate* TutorialLevel() const { return _tutorialLevel; }
        const std::vector<const ObjectTemplate*>& Levels() const { return _levels; }

    private:
        const ObjectTemplate* _tutorialLevel = nullptr;
        std::vector<const ObjectTemplate*> _levels;
    };

    // The level is built into the vehicle root's scene (the scene being composed), and the
    // root's track projector is pointed at the level's track.
    LevelSpawner(SignalBus& signalBus, VehicleWrapper& vehicleWrapper, const Settings& settings);
    LevelSpawner(const LevelSpawner&) = delete;
    LevelSpawner& operator=(const LevelSpawner&) = delete;

    Level* CurrentLevel() const override { return _level.Get(); }
    // Index into Levels() for level number `level` with `count` levels: (level − 1) mod count,
    // never negative; -1 when there are none.
    static int LevelIndex(int level, int count);

private:
    void OnEndReached();

    SignalBus& _signalBus;
    const Settings& _settings;
    Ref<Level> _level;
    bool _won = false;
    Connection _endReachedConnection;  // the projector's end notice; a no-op once the projector is gone
};

}  // namespace bc
