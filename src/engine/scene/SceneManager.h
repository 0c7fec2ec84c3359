#pragma once
// The scenes of the game by build index. A scene is made by its builder (what a scene editor
// would hold); loading one replaces the active scene at the scene-switch step of the frame, so
// nothing of the old scene is destroyed while its own callbacks still run.
//
// Background loading (for scenes that take several frames to prepare) will hand out an
// operation with a progress value and an allow-activation flag; activation then happens at
// the scene-switch step of the first frame in which it is allowed. The switch step is already
// the only place where the active scene changes, so that fits without touching callers.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

    // Engine side: performs a pending load. A builder that throws leaves no active scene and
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

    std::vector<Entry> _entries;
    std::unique_ptr<Scene> _persistent;
    std::unique_ptr<Scene> _active;
    std::optional<int> _pending;
    SceneManager* _previousInstance;  // the manager that was current before this one
};

}  // namespace bc
