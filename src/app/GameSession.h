#pragma once
// One run of the game once the progress store, the content and the input script are open:
// the platform (a window on screen or offscreen, or the null renderer when headless), the
// input that drives the engine (the player's, the script's or the autoplay bot's), the engine
// with the game's scenes, and the frame loop. RunGame calls the steps in order: OpenPlatform,
// StartEngine, Play, ShutDown.
#include <memory>
#include <string>

#include "app/FrameTimeLog.h"

namespace bc {

struct CommandLine;
struct GameContent;
class AutoplayBot;
class CompositeInput;
class Engine;
class GameWindow;
class NullRenderer;
class ScriptedInput;

class GameSession {
public:
    // `cl`, `content` and `script` must outlive the session.
    GameSession(const CommandLine& cl, GameContent& content, ScriptedInput& script);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // False, having said why, when the window does not open (or --frame-times cannot be written).
    bool OpenPlatform();
    // The autoplay bot when asked for, the input and the engine, with the screenshots asked
    // for and the game's scenes registered. After OpenPlatform.
    void StartEngine();
    // Loads the first scene and runs frames until the game quits or the last frame is done.
    // ExitOk, or the exit code of what stopped it, having said what.
    int Play();
    // The exit code once the bot and the screenshots have had their say; the scenes are
    // unloaded and what they left pending is saved (a failed save makes the exit code 1).
    int ShutDown(int exitCode);

    // Game time stops while the window is in the background: no frame runs, so physics, timed
    // sequences, the script's frame numbers and the bot all wait. The window's events are still
    // read, for its return and for a quit.
    void Pause();
    void Resume();
    bool Paused() const { return _paused; }
    // The window lost the focus or was minimised: the player may never come back, so what is
    // pending is saved now.
    void SaveOnFocusLoss();

private:
    void StartPublisherSdk();
    bool RemembersWindowPlacement() const;
    std::string WindowSettingsPath() const;
    int LastFrame(bool endsWithScript) const;
    void RunFrames();
    void WaitWhilePaused();
    void OnWindowActivity(bool active);

    const CommandLine& _cl;
    GameContent& _content;
    ScriptedInput& _script;
    // Declared in the order they are made, so the engine is destroyed before what it uses.
    std::unique_ptr<GameWindow> _window;
    std::unique_ptr<NullRenderer> _nullRenderer;  // when headless
    // Made before the engine it feeds, so it outlives every scene it watches.
    std::unique_ptr<AutoplayBot> _bot;
    std::unique_ptr<CompositeInput> _composite;  // the window's events with the pointer source
    std::unique_ptr<Engine> _engine;
    FrameTimeLog _frameTimes;  // open only with --frame-times
    bool _paused = false;
};

}  // namespace bc
