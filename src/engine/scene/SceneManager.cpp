#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <chrono>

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
    // Nothing is left running behind the manager: each future waits for its worker here.
    _abandoned.clear();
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
    Entry entry{buildIndex, std::move(name), std::move(builder), nullptr, nullptr};
    for (auto& e : _entries) {
        if (e.buildIndex == buildIndex) {
            e = std::move(entry);
            return;
        }
    }
    _entries.push_back(std::move(entry));
}

void SceneManager::Register(int buildIndex, std::string name, Preparer prepare, PreparedBuilder builder)
{
    Entry entry{buildIndex, std::move(name), nullptr, std::move(prepare), std::move(builder)};
    for (auto& e : _entries) {
        if (e.buildIndex == buildIndex) {
            e = std::move(entry);
            return;
        }
    }
    _entries.push_back(std::move(entry));
}

namespace {
bool Ready(const std::future<SceneManager::Prepared>& work)
{
    return work.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}
}  // namespace

bool SceneManager::isPreparing() const { return _asyncWork.valid() && !Ready(_asyncWork); }

void SceneManager::DropFinishedWork()
{
    std::erase_if(_abandoned, [](const std::future<Prepared>& work) { return Ready(work); });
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
    // The worker gets its own copy of the function; what it returns comes back through the
    // future alone.
    if (const Entry* entry = FindEntry(buildIndex); entry->prepare)
        _asyncWork = std::async(std::launch::async, entry->prepare);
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
    if (_asyncWork.valid()) _abandoned.push_back(std::move(_asyncWork));
}

void SceneManager::ApplyPendingLoad()
{
    if (!_abandoned.empty()) DropFinishedWork();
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
    bool preparing = _asyncWork.valid() && !Ready(_asyncWork);
    if (preparing && _waitsForPreparation && _asyncFrames >= AsyncPrepareFrames && operation._allowSceneActivation) {
        _asyncWork.wait();
        preparing = false;
    }
    // Below 0.9 while the worker is still at it: prepared means everything is there.
    if (preparing) operation._progress = std::min(operation._progress, 0.8f);
    if (_asyncFrames < AsyncPrepareFrames || preparing || !operation._allowSceneActivation) return;

    // Released before building: a builder may start the next background load.
    std::shared_ptr<AsyncOperation> held = std::move(_async);
    std::future<Prepared> work = std::move(_asyncWork);
    const Entry* entry = FindEntry(_asyncIndex);
    _asyncIndex = -1;
    held->_done = true;
    if (!entry) {
        held->_failed = true;
        return;
    }
    try {
        // Ready by now, so get() does not wait; it rethrows what the preparer threw.
        Prepared prepared = work.valid() ? work.get() : nullptr;
        Activate(*entry, std::move(prepared));
    } catch (...) {
        held->_failed = true;
        throw;
    }
    held->_progress = 1;
}

void SceneManager::Activate(Entry entry, Prepared prepared)
{
    // A prepared scene loaded at once (or whose background preparer was not started) prepares
    // in line, before the old scene goes, so a preparer that throws leaves the old scene.
    if (entry.preparedBuilder && !prepared && entry.prepare) prepared = entry.prepare();
    if (_active) {
        _active->Clear();
        _active.reset();
    }
    // The new scene is active while it is built, so builders and Awake see it as current.
    _active = std::make_unique<Scene>(entry.name, entry.buildIndex);
    Scene& scene = *_active;
    scene.BeginBuild();
    try {
        if (entry.preparedBuilder) entry.preparedBuilder(scene, prepared);
        else entry.builder(scene);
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
