/*
 * The constructor does the building: it picks a template, instantiates it in the vehicle's scene,
 * constructs the level and hands its track to the vehicle's projector. Reaching the end of the
 * track comes back through OnEndReached, which announces the win. A step that fails logs an error
 * and ends the work there, so CurrentLevel may stay null.
 */
#include "run/levels/LevelSpawner.h"

#include "messaging/EventManager.h"
#include "messaging/GameEventsHandler.h"
#include "engine/core/Log.h"
#include "engine/di/SignalBus.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/splines/TrackProjector.h"
#include "services/PlayerPrefsService.h"
#include "vehicle/VehicleWrapper.h"

namespace bc {

LevelSpawner::LevelSpawner(SignalBus& signalBus, VehicleWrapper& vehicleWrapper, const Settings& settings)
    : _signalBus(signalBus), _settings(settings)
{
    const ObjectTemplate* levelTemplate = nullptr;
    if (PlayerPrefsService::GetBoolValue(PlayerPrefsService::IsFirstTimeLaunch)) {
        levelTemplate = _settings.TutorialLevel();
        if (!levelTemplate) Log::Error("LevelSpawner: first launch, but no tutorial level is set");
    } else {
        const int level = PlayerPrefsService::GetIntValue(PlayerPrefsService::Level);
        const auto& levels = _settings.Levels();
        const int index = LevelIndex(level, static_cast<int>(levels.size()));
        if (index < 0) {
            Log::Error("LevelSpawner: no levels to choose from");
        } else {
            levelTemplate = levels[static_cast<std::size_t>(index)];
            if (!levelTemplate) Log::Error("LevelSpawner: level entry {} (level {}) is empty", index, level);
        }
    }
    if (!levelTemplate) return;

    GameObject& object = Instantiate(*levelTemplate, vehicleWrapper.scene());
    Level* built = object.GetComponent<Level>();
    if (!built) {
        Log::Error("LevelSpawner: the level template '{}' has no Level at its root", object.name());
        return;
    }
    // Stored before the projector check, so CurrentLevel returns the level even when the vehicle
    // has no projector.
    _level = built;
    // Runs before SetTrack below, so the track's samples are already rebuilt when the projector
    // receives it.
    built->ConstructLevel(_signalBus);
    TrackProjector* projector = vehicleWrapper.SplineProjector();
    if (!projector) {
        Log::Error("LevelSpawner: the vehicle has no track projector; the run cannot reach the end of the track");
        return;
    }
    projector->SetTrack(built->Spline());
    _endReachedConnection = projector->onEndReached().Connect(Event<>::Handler::Function([this] { OnEndReached(); }));
}

int LevelSpawner::LevelIndex(int level, int count)
{
    if (count <= 0) return -1;
    // In 64 bits, so level INT_MIN has a predecessor; the remainder is then moved into 0..n-1.
    const long long r = (static_cast<long long>(level) - 1) % count;
    // With 5 levels, level 1 gives 0, level 6 wraps to 0, and level 0 gives -1, moved up to 4.
    return static_cast<int>(r < 0 ? r + count : r);
}

void LevelSpawner::OnEndReached()
{
    // The projector reports each track's end once, but a later SetTrack starts a new journey;
    // a run is won once.
    if (_won) return;
    _won = true;
    GameOverEvent& gameOver = GameEventsHandler::GameOverEvent();
    // Set before either send, because the event manager and the signal bus are both handed this
    // same object.
    gameOver.IsWin = true;
    EventManager::Broadcast(gameOver);
    _signalBus.Fire(gameOver);
}

}  // namespace bc
