/*
 * Turns a fired trigger into one tween sequence. The clip is looked up by exact name, each track
 * resolves its target below the animator, and the resulting tween is inserted at the track's own
 * start time. The sequence's handle is kept, so a later trigger with a clip can finish it and
 * destruction can kill it.
 */
#include "engine/animation/Animator.h"

#include <functional>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenRunner.h"

namespace bc {
namespace {

// Depth first, testing a child before its own children; the root itself is never tested. With
// children A and X, where A also holds an X, the X under A wins.
Transform* FindDescendant(Transform& root, const std::string& name)
{
    for (Transform* child : root.children()) {
        if (child->gameObject().name() == name) return child;
        if (Transform* found = FindDescendant(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

void Animator::AddClip(std::string trigger, AnimationClip clip)
{
    for (auto& [name, existing] : _clips) {
        if (name == trigger) {
            existing = std::move(clip);
            return;
        }
    }
    _clips.emplace_back(std::move(trigger), std::move(clip));
}

const AnimationClip* Animator::Find(std::string_view trigger) const
{
    for (const auto& [name, clip] : _clips)
        if (name == trigger) return &clip;
    return nullptr;
}

Transform* Animator::Resolve(const std::string& path) const
{
    if (path.empty()) return &transform();
    return FindDescendant(transform(), path);
}

void Animator::SetTrigger(std::string_view trigger)
{
    // Recorded before the lookup, so a trigger without a clip still shows up in FiredTriggers
    // while the playing clip and CurrentTrigger stay untouched.
    _fired.emplace_back(trigger);
    const AnimationClip* clip = Find(trigger);
    if (!clip) {
        Log::Warn("Animator on '{}': no clip for the trigger \"{}\"", gameObject().name(), trigger);
        return;
    }
    // The previous step's pose is where the next one starts from.
    _playing.Kill(true);
    _current = std::string(trigger);

    TweenRunner& tweens = scene().System<TweenRunner>();
    TweenHandle sequence = tweens.CreateSequence();
    sequence.SetLink(gameObject());
    for (const AnimationTrack& track : clip->tracks) {
        Transform* target = Resolve(track.path);
        if (!target) {
            Log::Warn("Animator on '{}': clip \"{}\" drives '{}', which is not below it", gameObject().name(), trigger,
                      track.path);
            // Only this track is dropped; the others keep their places on the timeline.
            continue;
        }
        TweenHandle part;
        switch (track.property) {
        case AnimationTrack::Property::Move: part = tweens.MoveBy(*target, track.value, track.duration); break;
        case AnimationTrack::Property::Rotate: part = tweens.LocalRotateBy(*target, track.value, track.duration); break;
        case AnimationTrack::Property::Scale: part = tweens.ScaleTo(*target, track.value, track.duration); break;
        }
        part.SetEase(track.ease).SetLoops(track.loops, track.loopType);
        sequence.Insert(track.at, part);
    }
    // A clip whose tracks all missed still runs its (empty) timeline: IsPlaying stays honest.
    _playing = sequence;
}

}  // namespace bc
