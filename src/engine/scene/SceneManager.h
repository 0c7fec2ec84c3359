#pragma once
// The scenes of the game by build index. A scene is made by its builder (what a scene editor
// would hold); loading one replaces the active scene at the scene-switch step of the frame, so
// nothing of the old scene is destroyed while its own callbacks still run.
//
// Background loading hands out an operation with a progress value and an allow-activation
// flag. Builders run on the main thread, so "background" means the operation is prepared over
// a few frames (progress rising to 0.9) and the builder runs at the scene-switch step of the
// first frame in which activation is allowed. The switch step stays the only place where the
// active scene changes.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/AsyncOperation.h"
#include "engine/scene/Scene.h"

namespace bc {

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    SceneManager();
    ~SceneManager();

    // The manager the frame loop runs; game code reaches scene loading through it.
    static SceneManager& Instance();

    void Register(int buildIndex, std::string name, Builder builder);
    int sceneCountInBuildSettings() const { return static_cast<int>(_entries.size()); }
    int BuildIndexOf(std::string_view name) const;  // -1 when unknown

    Scene* activeScene() const { return _active.get(); }
    // Holds objects that live for the whole process.
    Scene& persistentScene() { return *_persistent; }

    // Deferred to the scene-switch step; the last request of a frame wins. An unknown index or
    // name is logged and ignored.
    void LoadScene(int buildIndex);
    void LoadScene(std::string_view name);
    bool hasPendingLoad() const { return _pending.has_value(); }

    // Starts preparing the scene; see AsyncOperation for its states. One background load runs
    // at a time: a newer background load cancels the older one, and an immediate load pending
    // at a switch step wins over it, whichever was asked first (the immediate one is what the
    // caller wants now; activating the other later would undo it). An unknown index gives an
    // operation that is already done and failed, with the error logged.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    // Frames of preparation before a background load reaches 0.9.
    static constexpr int AsyncPrepareFrames = 3;

    // Engine side, once per frame at the scene-switch step: performs a pending immediate load,
    // or moves the background load on and activates it once prepared and allowed. A builder that throws leaves no active scene and
    // passes the error on (bad content at start-up ends the game with a clear message).
    void ApplyPendingLoad();
    // Both scenes, persistent first, for the frame loop.
    template <class F>
    void ForEachScene(F&& f)
    {
        f(*_persistent);
        if (_active) f(*_active);
    }
    void UnloadAll();

private:
    struct Entry {
        int buildIndex;
        std::string name;
        Builder builder;
    };
    const Entry* FindEntry(int buildIndex) const;
    void Activate(Entry entry);  // a copy: a builder may register scenes
    void CancelAsync(const char* why);

    std::vector<Entry> _entries;
    std::unique_ptr<Scene> _persistent;
    std::unique_ptr<Scene> _active;
    std::optional<int> _pending;
    std::shared_ptr<AsyncOperation> _async;  // shared with the caller; null when none runs
    int _asyncIndex = -1;
    int _asyncFrames = 0;                    // switch steps seen since it was asked for
    SceneManager* _previousInstance;  // the manager that was current before this one
};

}  // namespace bc
