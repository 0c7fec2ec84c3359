#pragma once
// Moves the player on by loading a scene: every operation writes its progress keys, saves the
// store and only then asks for the load. The load happens at the frame's scene-switch step, so
// a click or signal handler that calls this is never torn down under its own feet. Once a load
// is pending, later requests are ignored (with nothing written): two clicks on next in one
// frame advance the level once.
namespace bc {

class SceneLoader {
public:
    SceneLoader() = delete;

    // Repeat the level: "IsNewLevel" = 0, reload the active scene.
    static void ReloadLevel();
    // "IsFirstTimeLaunch" = 0, "Level" + 1, "IsNewLevel" = 1, then reload the active scene or
    // load the scene with build index `index`.
    static void LoadNextLevel();
    static void LoadNextLevel(int index);
    // "Level" − 1 when it is above 1; otherwise nothing at all.
    static void LoadPreviousLevel();
    static void LoadPreviousLevel(int index);

    // True while a load asked for through here (or anyone else) waits for the switch step.
    static bool IsLoadPending();
};

}  // namespace bc
