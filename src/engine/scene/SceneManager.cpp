#include "engine/scene/SceneManager.h"

#include "engine/core/Log.h"

namespace bc {
namespace {
SceneManager* g_instance = nullptr;
}

SceneManager::SceneManager() : _persistent(std::make_unique<Scene>("Persistent", -1)), _previousInstance(g_instance)
{
    // The newest manager is the one that runs frames (a test may make one after another).
    g_instance = this;
}

SceneManager::~SceneManager()
{
    UnloadAll();
    if (g_instance == this) g_instance = _previousInstance;
}

SceneManager& SceneManager::Instance()
{
    // Tests and tools that run no frame loop still get a working manager.
    if (g_instance) return *g_instance;
    static SceneManager* fallback = [] {
        auto* manager = new SceneManager();  // lives to the end of the process, like the statics
        g_instance = nullptr;                // and never hides a real manager made later
        return manager;
    }();
    return *fallback;
}

void SceneManager::Register(int buildIndex, std::string name, Builder builder)
{
    for (auto& e : _entries) {
        if (e.buildIndex == buildIndex) {
            e = Entry{buildIndex, std::move(name), std::move(builder)};
            return;
        }
    }
    _entries.push_back(Entry{buildIndex, std::move(name), std::move(builder)});
}

const SceneManager::Entry* SceneManager::FindEntry(int buildIndex) const
{
    for (const auto& e : _entries)
        if (e.buildIndex == buildIndex) return &e;
    return nullptr;
}

int SceneManager::BuildIndexOf(std::string_view name) const
{
    for (const auto& e : _entries)
        if (e.name == name) return e.buildIndex;
    return -1;
}

void SceneManager::LoadScene(int buildIndex)
{
    if (!FindEntry(buildIndex)) {
        Log::Error("LoadScene: no scene with build index {}", buildIndex);
        return;
    }
    _pending = buildIndex;
}

void SceneManager::LoadScene(std::string_view name)
{
    const int index = BuildIndexOf(name);
    if (index < 0) {
        Log::Error("LoadScene: no scene named '{}'", name);
        return;
    }
    _pending = index;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex)
{
    auto operation = std::make_shared<AsyncOperation>();
    if (!FindEntry(buildIndex)) {
        // Done at once, so a caller polling isDone does not wait forever for a scene that
        // does not exist.
        Log::Error("LoadSceneAsync: no scene with build index {}", buildIndex);
        operation->_failed = true;
        operation->_done = true;
        return operation;
    }
    CancelAsync("a newer background load replaced it");
    _async = operation;
    _asyncIndex = buildIndex;
    _asyncFrames = 0;
    return operation;
}

void SceneManager::CancelAsync(const char* why)
{
    if (!_async) return;
    Log::Info("Background load of scene {} cancelled: {}", _asyncIndex, why);
    _async->_cancelled = true;
    _async->_done = true;
    _async.reset();
    _asyncIndex = -1;
}

void SceneManager::ApplyPendingLoad()
{
    if (_pending) {
        CancelAsync("an immediate load replaced it");
        const Entry* entry = FindEntry(*_pending);
        _pending.reset();
        if (entry) Activate(*entry);
        return;
    }
    if (!_async) return;
    AsyncOperation& operation = *_async;
    if (_asyncFrames < AsyncPrepareFrames) {
        ++_asyncFrames;
        operation._progress = 0.9f * static_cast<float>(_asyncFrames) / static_cast<float>(AsyncPrepareFrames);
    }
    if (_asyncFrames < AsyncPrepareFrames || !operation._allowSceneActivation) return;

    // Released before building: a builder may start the next background load.
    std::shared_ptr<AsyncOperation> held = std::move(_async);
    const Entry* entry = FindEntry(_asyncIndex);
    _asyncIndex = -1;
    held->_done = true;
    if (!entry) {
        held->_failed = true;
        return;
    }
    try {
        Activate(*entry);
    } catch (...) {
        held->_failed = true;
        throw;
    }
    held->_progress = 1;
}

void SceneManager::Activate(Entry entry)
{
    if (_active) {
        _active->Clear();
        _active.reset();
    }
    // The new scene is active while it is built, so builders and Awake see it as current.
    _active = std::make_unique<Scene>(entry.name, entry.buildIndex);
    Scene& scene = *_active;
    scene.BeginBuild();
    try {
        entry.builder(scene);
    } catch (...) {
        _active.reset();
        throw;
    }
    scene.EndBuild();
}

void SceneManager::UnloadAll()
{
    _pending.reset();
    CancelAsync("all scenes were unloaded");
    if (_active) {
        _active->Clear();
        _active.reset();
    }
    if (_persistent) _persistent->Clear();
}

}  // namespace bc
