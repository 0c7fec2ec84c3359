/*
 * Builds tweens from small closures and advances them by the frame's delta time. The factory
 * methods pass their tween to Add, which stores it and returns a handle that refers to it by id.
 * Run adds time to a tween's clock and calls Goto, which leads to the closures that write to the
 * transform or setter. Callbacks may add, release or kill tweens during that walk, so entries are
 * not erased until Compact runs at its end.
 */
#include "engine/tween/TweenRunner.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SafeCall.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenSequence.h"

namespace bc {

namespace {

// The shorter way from a to b, in degrees.
float DeltaAngle(float a, float b)
{
    // From 10 to 350 the difference is 340, which becomes -20; from 350 to 10 it is -340, which
    // becomes 20. fmod first drops whole turns, so one correction is enough.
    float d = std::fmod(b - a, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}

}  // namespace

TweenRunner::TweenRunner(Scene& /*scene*/) {}

TweenRunner::~TweenRunner() = default;

TweenHandle TweenRunner::Add(std::unique_ptr<Tween> tween)
{
    // The runner pointer lets TweenHandle::Adopt check that part and sequence belong together. The
    // handle is taken before the move, which leaves the local pointer null.
    tween->_runner = this;
    TweenHandle handle(tween->Handle());
    _tweens.push_back(std::move(tween));
    return handle;
}

// Each tween reaches its transform through the target id checked before every apply, never
// through a pointer kept past the transform's life.
TweenHandle TweenRunner::MoveBy(Transform& transform, const Vector3& delta, float duration)
{
    // Holds the fraction already applied. With a delta of 10, going from 0.25 to 0.6 adds 3.5, and
    // a falling fraction takes movement back.
    auto blend = std::make_shared<float>(0.0f);
    Transform* t = &transform;
    return Add(std::make_unique<Tween>(duration, transform.Handle(), nullptr, [t, delta, blend](float e) {
        t->SetPosition(t->position() + delta * (e - *blend));
        *blend = e;
    }));
}

TweenHandle TweenRunner::MoveTo(Transform& transform, const Vector3& position, float duration)
{
    // Filled when the tween starts, not here, and shared because two closures need the same value.
    auto start = std::make_shared<Vector3>();
    Transform* t = &transform;
    return Add(std::make_unique<Tween>(
        duration, transform.Handle(), [t, start] { *start = t->position(); },
        [t, start, position](float e) { t->SetPosition(glm::mix(*start, position, e)); }));
}

TweenHandle TweenRunner::LocalRotateBy(Transform& transform, const Vector3& eulerDelta, float duration)
{
    auto start = std::make_shared<Quaternion>();
    Transform* t = &transform;
    // Computed from the start rotation each time, so rounding does not build up over frames.
    // Multiplying on the right turns about the object's own axes.
    return Add(std::make_unique<Tween>(
        duration, transform.Handle(), [t, start] { *start = t->localRotation(); },
        [t, start, eulerDelta](float e) { t->SetLocalRotation(*start * Math::Euler(eulerDelta * e)); }));
}

TweenHandle TweenRunner::LocalRotateTo(Transform& transform, const Vector3& euler, float duration)
{
    auto from = std::make_shared<Vector3>();
    auto by = std::make_shared<Vector3>();
    Transform* t = &transform;
    return Add(std::make_unique<Tween>(
        duration, transform.Handle(),
        [t, from, by, euler] {
            *from = t->localEulerAngles();
            *by = {DeltaAngle(from->x, euler.x), DeltaAngle(from->y, euler.y), DeltaAngle(from->z, euler.z)};
        },
        [t, from, by, euler](float e) {
            // The end is set from the asked angles, so it lands exactly there.
            t->SetLocalRotation(Math::Euler(e >= 1.0f ? euler : *from + *by * e));
        }));
}

TweenHandle TweenRunner::ScaleTo(Transform& transform, const Vector3& scale, float duration)
{
    auto start = std::make_shared<Vector3>();
    Transform* t = &transform;
    return Add(std::make_unique<Tween>(
        duration, transform.Handle(), [t, start] { *start = t->localScale(); },
        [t, start, scale](float e) { t->SetLocalScale(glm::mix(*start, scale, e)); }));
}

TweenHandle TweenRunner::Value(float from, float to, float duration, std::function<void(float)> setter)
{
    // No target is tied to this tween, so whatever the setter captures must outlive it or be
    // guarded by SetLink.
    return Add(std::make_unique<Tween>(duration, ObjectId{}, nullptr,
                                       [from, to, setter = std::move(setter)](float e) {
                                           if (setter) setter(from + (to - from) * e);
                                       }));
}

TweenHandle TweenRunner::CreateSequence() { return Add(std::make_unique<TweenSequence>()); }

std::unique_ptr<Tween> TweenRunner::Release(Tween& tween)
{
    auto it = std::find_if(_tweens.begin(), _tweens.end(), [&](const auto& p) { return p.get() == &tween; });
    // A started tween is refused because its clock is already running here.
    if (it == _tweens.end() || tween.started()) return nullptr;
    // Leave a hole: Run may be walking the list right now.
    std::unique_ptr<Tween> owned = std::move(*it);
    return owned;
}

void TweenRunner::Run()
{
    _running = true;
    const float scaled = Time::deltaTime();
    const float unscaled = Time::unscaledDeltaTime();
    // Indexing is needed as well, since a callback that adds a tween can reallocate the vector and
    // invalidate iterators.
    const std::size_t count = _tweens.size();  // tweens made by callbacks wait for the next frame
    for (std::size_t i = 0; i < count; ++i) {
        Tween* tween = _tweens[i].get();
        if (!tween || tween->killed() || tween->complete()) continue;
        // Must come before Goto, whose closures use raw transform pointers.
        if (!tween->TargetAlive()) {
            tween->Kill();
            continue;
        }
        tween->_elapsed += tween->unscaled() ? unscaled : scaled;
        tween->Goto(tween->_elapsed);
    }
    _running = false;
    Compact();
}

void TweenRunner::KillAll(bool complete)
{
    // Tweens created by completion callbacks lie beyond this count and survive.
    const std::size_t count = _tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tween* tween = _tweens[i].get();
        if (!tween) continue;
        if (complete) tween->Complete();
        tween->Kill();
    }
    // During Run the list must not shrink, or its index could pass the end; Run compacts
    // afterwards.
    if (!_running) Compact();
}

std::size_t TweenRunner::Count() const
{
    // Skips holes and ended tweens that still await compaction.
    return static_cast<std::size_t>(std::count_if(_tweens.begin(), _tweens.end(), [](const auto& p) {
        return p && !p->killed() && !p->complete();
    }));
}

void TweenRunner::Compact()
{
    std::erase_if(_tweens, [](const auto& p) { return !p || p->killed() || p->complete(); });
}

}  // namespace bc
