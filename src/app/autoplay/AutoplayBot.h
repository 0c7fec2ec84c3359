#pragma once
// The autoplay bot: an input back end that plays the game the way a player would, through the
// pointer only. Each frame, before the frame runs, it looks at what is on screen (the active,
// enabled, interactable buttons by object name, topmost at their centre; the release prompt)
// and at what it has heard of the run, and answers pointer events:
//   - a click is a down and an up at the centre of a button, on consecutive frames;
//   - driving is a held pointer on open play area (no UI under it).
// In the garage it builds the vehicle and loads the level's cargo onto it (AutoplayGarageHand,
// which is told how often the level was missed in a row) and presses the garage's start button.
// It clicks the title's start button, holds to drive once the vehicle is ready, lets go while
// the tutorial's release prompt shows, clicks help when it shows, clicks reset after a safety
// limit of game time, and after a game over waits for next / restart / collect and clicks it.
//
// It observes (never acts on) the run through the global bus (game over) and the scene's
// signal bus (vehicle ready, coins), subscribing anew for every scene load. After every
// finished run it hands one JSON line (AutoplayRunReport) to its sink. Once the asked number of
// runs is done it still clicks the follow-up button, so that the scene change saves the
// progress, and asks to quit once the next game scene is active.
//
// When the game offers no way on (a run that starts in the garage with nothing to press, no
// follow-up button within a minute) it stops with a message naming what is missing.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/autoplay/AutoplayGarageHand.h"
#include "app/autoplay/AutoplayRunReport.h"
#include "engine/core/Connection.h"
#include "engine/core/Ref.h"
#include "engine/input/IInputBackend.h"
#include "engine/ui/UIRegistry.h"

namespace bc {

class Button;
class GameObject;
class GameOverEvent;
class Scene;
class SceneManager;

class AutoplayBot final : public IInputBackend {
public:
    struct Settings {
        int runs = 1;
        // Game (scaled) seconds from the vehicle being ready before the bot gives up on a run
        // and presses reset; frames are capped too, in case game time stands still.
        float runTimeLimit = 240.0f;
        int runFrameLimit = 240 * 60 * 2;
        // Real (unscaled) seconds a new game scene may take to present a vehicle or the
        // title's start button before the bot concludes it is waiting in the garage.
        float vehicleWait = 2.0f;
        // Real seconds to wait for a follow-up button (next, restart, collect) to be pressable.
        float followUpWait = 60.0f;
        // Real seconds after a follow-up click before it is pressed again, should the scene
        // change it asked for not have come (a fade and a background load come first).
        float followUpSettle = 3.0f;
    };
    using LineSink = std::function<void(const std::string&)>;

    // `sink` receives each run's JSON line (no newline).
    AutoplayBot(const Settings& settings, LineSink sink);
    ~AutoplayBot() override;
    AutoplayBot(const AutoplayBot&) = delete;
    AutoplayBot& operator=(const AutoplayBot&) = delete;

    // The scenes to watch; the engine is made with the bot as its input, so this comes after.
    void Attach(SceneManager& scenes) { _scenes = &scenes; }

    void Poll(int frame, std::vector<PointerEvent>& out) override;
    // True once the bot stopped, or after the last run once the following game scene is active.
    bool QuitRequested() const override;

    int RunsPlayed() const { return _runsPlayed; }
    int RunsAsked() const { return _settings.runs; }
    const std::vector<AutoplayRunReport>& Reports() const { return _reports; }
    // Set when the bot stopped because the game offered no way on; empty otherwise.
    const std::string& StopReason() const { return _stopReason; }
    // Every asked run played and the scene change after the last one happened (or is about
    // to: it was clicked and nothing stopped the bot since).
    bool Succeeded() const { return _runsPlayed >= _settings.runs && _stopReason.empty(); }

private:
    enum class ClickPurpose { Start, Garage, Restart, FollowUp };
    struct PendingClick {
        bool active = false;
        Ref<Button> button;
        std::string name;
        Vector2 at{0, 0};
        ClickPurpose purpose = ClickPurpose::Start;
    };
    // What the bot knows of the run played in the current game scene.
    struct RunState {
        int level = 0;
        bool vehicleReady = false;
        double readyTime = 0;
        int readyFrame = 0;
        bool gameOver = false;
        bool isWin = false;
        double gameOverTime = 0;
        int gameOverFrame = 0;
        bool reported = false;
        bool restartClicked = false;
        std::string restartButton;  // which one: help or reset
        int coins = 0;
        bool garageClicked = false;
        float garageClickTime = 0;
        bool garageLoaded = false;  // the cargo is on the vehicle; start may be pressed
        float garageLoadedTime = 0;
    };

    void ObserveScene(Scene& scene);
    void OnGameOver(GameOverEvent& evt);
    void Decide(Scene& scene, int frame, std::vector<PointerEvent>& out);
    void DecideInGameScene(Scene& scene, int frame, std::vector<PointerEvent>& out);
    void FinishClick(std::vector<PointerEvent>& out);
    // Presses the named button when it is shown; false when it is not.
    bool TryClick(std::string_view name, ClickPurpose purpose, std::vector<PointerEvent>& out);
    void Hold(std::vector<PointerEvent>& out);
    void Release(std::vector<PointerEvent>& out);
    void Report(AutoplayRunReport::Result result, int moneyTotal, double endTime);
    void Stop(std::string reason);
    bool WaitedLongerThan(float seconds) const;
    bool FollowUpSettling() const;

    // The UI's draw order on this frame, worked out on the first question that needs it.
    const std::vector<UIPlacement>& Ui();
    Button* ShownButton(std::string_view name, Vector2& centre);
    // Whether some scene has an active object of this name with an enabled, interactable
    // button: without one the button cannot be shown, whatever the draw order.
    bool MayShow(std::string_view name) const;
    static GameObject* SceneMarker(Scene& scene);
    static bool InGarage(Scene& scene);

    Settings _settings;
    LineSink _sink;
    SceneManager* _scenes = nullptr;
    Connection _gameOverSubscription;
    // On the bus of the game scene last seen; a new game scene replaces them.
    Connection _vehicleReadyConnection;
    Connection _coinCollectConnection;

    // The scene the bot last saw, known by a long-lived object of it: a handle to it reads
    // absent once that scene is gone, which a scene pointer (whose address a new scene may
    // reuse) cannot tell.
    Ref<GameObject> _sceneMarker;
    const Scene* _scene = nullptr;
    float _sceneStartTime = 0;  // unscaled
    float _waitStartTime = 0;   // unscaled; when the current wait for a button began
    RunState _run;
    AutoplayGarageHand _garageHand;  // builds and loads the vehicle in the garage of the current scene
    // Runs in a row on _missedLevel that did not win: the garage hand varies its build by it.
    int _missedLevel = 0;
    int _misses = 0;

    // Most frames no button the bot looks for is up and it holds on: the draw order, the costly
    // part of looking, is then never needed. Valid for one Poll.
    std::vector<UIPlacement> _ui;
    bool _uiCurrent = false;

    PendingClick _click;
    bool _followUpClicked = false;
    float _followUpClickTime = 0;  // unscaled
    bool _held = false;
    Vector2 _heldAt{0, 0};

    int _runsPlayed = 0;
    std::vector<AutoplayRunReport> _reports;
    // After the last run: the game scene it was played in; the bot quits once another game
    // scene is active.
    bool _finishing = false;
    Ref<GameObject> _lastRunScene;
    bool _stopped = false;
    std::string _stopReason;
};

}  // namespace bc
