#pragma once
// What an Animator plays for one trigger: tweens on the animator's object or on its named
// descendants, each placed on one timeline. A definition (content builds it); the tweens made
// from it belong to the scene that plays it.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace bc {

struct AnimationTrack {
    enum class Property {
        Move,    // world-space move by `value`, added to whatever else moves the object
        Rotate,  // local rotation by `value` (Euler degrees) from the rotation at its start
        Scale,   // local scale to `value`
    };
    // The object it drives: "" is the animator's own object, otherwise the name of a
    // descendant (the first found, depth first).
    std::string path;
    Property property = Property::Move;
    Vector3 value{0, 0, 0};
    float at = 0.0f;  // seconds from the clip's start
    float duration = 0.0f;
    Ease ease = kDefaultEase;
    int loops = 1;  // a yoyo of 2 goes there and back: a shake, a bounce
    LoopType loopType = LoopType::Restart;
};

struct AnimationClip {
    std::vector<AnimationTrack> tracks;

    // When its last track ends (a track that loops forever counts one loop).
    float Length() const
    {
        float length = 0.0f;
        for (const AnimationTrack& track : tracks) {
            const float loops = static_cast<float>(track.loops < 1 ? 1 : track.loops);
            length = std::max(length, track.at + track.duration * loops);
        }
        return length;
    }
};

}  // namespace bc
