#pragma once
// A scene load in progress, handed out by SceneManager::LoadSceneAsync and shared between the
// manager and whoever polls it (typically a coroutine of the scene that is about to be
// replaced). Shared ownership keeps the handle readable after the scene that asked for it is
// gone. Only the manager moves it forward, at the scene-switch step of each frame.
//
// States: preparing (progress rises towards 0.9) → prepared (0.9, waiting for activation) →
// done (1, the scene is active). An operation can also end done without activating: its index
// was unknown, its builder threw, or another load replaced it (failed() / cancelled() say which).
#include <memory>

namespace bc {

class AsyncOperation {
public:
    // 0..1: rises while the scene is prepared, rests at 0.9 while activation is held back, and
    // is 1 once the scene is active. A failed or cancelled operation keeps its last value.
    float progress() const { return _progress; }
    bool isDone() const { return _done; }
    // While false the prepared scene waits at 0.9; activation happens at the scene-switch step
    // of the first frame in which it is true and preparation is complete.
    bool allowSceneActivation() const { return _allowSceneActivation; }
    void SetAllowSceneActivation(bool allow) { _allowSceneActivation = allow; }

    bool failed() const { return _failed; }
    bool cancelled() const { return _cancelled; }

private:
    friend class SceneManager;
    float _progress = 0;
    bool _done = false;
    bool _allowSceneActivation = true;
    bool _failed = false;
    bool _cancelled = false;
};

}  // namespace bc
