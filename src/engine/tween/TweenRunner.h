#pragma once
// Runs the tweens of one scene, once per frame after LateUpdate, on scaled time unless a tween
// asks for unscaled time. It owns every top-level tween; a tween ends when it completes, is
// killed through its handle or its target object is destroyed, and all of them go with the
// scene without firing anything. Tweens made during a frame's run start with the next one.
#include <functional>
#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenHandle.h"

namespace bc {

class Transform;

class TweenRunner final : public SceneSystem {
public:
    explicit TweenRunner(Scene& scene);
    ~TweenRunner() override;
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    // World-space move by delta. It adds only its own change each frame, so several moves of
    // one transform (and whatever else moves it) add up.
    TweenHandle MoveBy(Transform& transform, const Vector3& delta, float duration);
    // World-space move from wherever the transform is when the tween starts.
    TweenHandle MoveTo(Transform& transform, const Vector3& position, float duration);
    // Local rotation by Euler angles (degrees) about the object's own axes, from its rotation
    // at the start.
    TweenHandle LocalRotateBy(Transform& transform, const Vector3& eulerDelta, float duration);
    // Local rotation to the given Euler angles, each angle taking the shorter way round.
    TweenHandle LocalRotateTo(Transform& transform, const Vector3& euler, float duration);
    TweenHandle ScaleTo(Transform& transform, const Vector3& scale, float duration);
    TweenHandle Value(float from, float to, float duration, std::function<void(float)> setter);
    TweenHandle CreateSequence();

    // Engine side.
    void Run();
    void KillAll(bool complete = false);
    std::size_t Count() const;

private:
    friend class TweenHandle;
    TweenHandle Add(std::unique_ptr<Tween> tween);
    // Hands a fresh tween over to a sequence; null if it is not one of ours or has started.
    std::unique_ptr<Tween> Release(Tween& tween);
    void Compact();

    std::vector<std::unique_ptr<Tween>> _tweens;  // null where one was handed to a sequence
    bool _running = false;
};

}  // namespace bc
