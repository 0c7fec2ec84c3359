#pragma once
// The scenes of the game by build index. A scene is made by its builder (what a scene editor
// would hold); loading one replaces the active scene at the scene-switch step of the frame, so
// nothing of the old scene is destroyed while its own callbacks still run.
//
// Background loading hands out an operation with a progress value and an allow-activation
// flag. Builders run on the main thread (they make objects, and the renderer's GL work follows
// from those), at the scene-switch step of the first frame in which activation is allowed; the
// switch step stays the only place where the active scene changes. A scene may also have a
// preparer: a function of its content alone that works out, off the main thread, whatever its
// builder would otherwise compute while the player waits. Its result reaches the builder
// through the future's own hand-over (the worker's writes happen before get() returns), and
// nothing else is shared with the worker.
#include <functional>
#include <future>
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
    // What a preparer hands its builder; the builder's own type behind it (see RegisterPrepared).
    using Prepared = std::shared_ptr<const void>;
    // Runs on a worker thread: it may read only what nobody writes while it runs (loaded
    // content), and touches no scene, object, GL, log or random source.
    using Preparer = std::function<Prepared()>;
    using PreparedBuilder = std::function<void(Scene&, const Prepared&)>;

    SceneManager();
    ~SceneManager();

    // The manager the frame loop runs; game code reaches scene loading through it.
    static SceneManager& Instance();

    void Register(int buildIndex, std::string name, Builder builder);
    // A scene whose builder takes what `prepare` made: off the main thread for a background
    // load, in line for an immediate one.
    void Register(int buildIndex, std::string name, Preparer prepare, PreparedBuilder builder);
    template <class Data>
    void RegisterPrepared(int buildIndex, std::string name, std::function<Data()> prepare,
                          std::function<void(Scene&, const Data&)> build)
    {
        Register(
            buildIndex, std::move(name),
            [prepare = std::move(prepare)]() -> Prepared { return std::make_shared<const Data>(prepare()); },
            [build = std::move(build)](Scene& scene, const Prepared& data) {
                build(scene, *static_cast<const Data*>(data.get()));
            });
    }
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
    // Frames of preparation before a background load reaches 0.9; a preparer still at work
    // holds it below that until it is done.
    static constexpr int AsyncPrepareFrames = 3;
    // Whether a background load's preparer is still running (benchmarks and tests).
    bool isPreparing() const;
    // Runs on the fixed clock (headless, a bot, a script) set this: once a background load has
    // had its frames and may activate, the switch waits for a preparer still at work instead
    // of letting frames go by. Otherwise the frame a scene arrives on would follow the
    // worker's speed, and a seeded run would not replay the same way on another machine.
    void SetWaitsForPreparation(bool waits) { _waitsForPreparation = waits; }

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
        Builder builder;  // or
        Preparer prepare;
        PreparedBuilder preparedBuilder;
    };
    const Entry* FindEntry(int buildIndex) const;
    // `entry` is a copy: a builder may register scenes. `prepared` is what its preparer made;
    // null for a prepared scene means "prepare in line".
    void Activate(Entry entry, Prepared prepared = nullptr);
    void CancelAsync(const char* why);
    void DropFinishedWork();

    std::vector<Entry> _entries;
    std::unique_ptr<Scene> _persistent;
    std::unique_ptr<Scene> _active;
    std::optional<int> _pending;
    std::shared_ptr<AsyncOperation> _async;  // shared with the caller; null when none runs
    int _asyncIndex = -1;
    int _asyncFrames = 0;                    // switch steps seen since it was asked for
    bool _waitsForPreparation = false;
    std::future<Prepared> _asyncWork;        // the background load's preparer; invalid when none
    // Preparers of cancelled loads, kept until they finish: a future of std::async waits for
    // its thread when destroyed, and the main thread must not wait in the middle of a frame.
    std::vector<std::future<Prepared>> _abandoned;
    SceneManager* _previousInstance;  // the manager that was current before this one
};

}  // namespace bc
