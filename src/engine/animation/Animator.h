#pragma once
// Plays named clips on its object when a trigger is fired, the way an editor-made animator
// reacts to its triggers: "Drop" then "Open" on a box, "Show" on a row of items. A clip is a
// tween sequence of the scene's TweenRunner, so it runs on scaled time and ends with the
// objects it moves.
//
// Firing a trigger while a clip plays brings that clip to its end first, so clips made as
// steps from one pose to the next (dropped, then opened) chain up whatever the timing. A
// trigger with no clip is logged and changes nothing, as an unknown trigger of an animator
// would.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenHandle.h"

namespace bc {

class Animator final : public Component {
public:
    // A later clip for the same trigger replaces the earlier one.
    void AddClip(std::string trigger, AnimationClip clip);
    bool HasTrigger(std::string_view trigger) const { return Find(trigger) != nullptr; }

    void SetTrigger(std::string_view trigger);

    bool IsPlaying() const { return _playing.IsActive(); }
    // The trigger whose clip was started last; empty before the first.
    const std::string& CurrentTrigger() const { return _current; }
    // Every trigger fired, known or not, in order: what a scene asked of its animations.
    const std::vector<std::string>& FiredTriggers() const { return _fired; }

    void OnDestroy() override { _playing.Kill(); }

private:
    const AnimationClip* Find(std::string_view trigger) const;
    Transform* Resolve(const std::string& path) const;

    std::vector<std::pair<std::string, AnimationClip>> _clips;
    TweenHandle _playing;  // the running clip's sequence; inactive once it ends
    std::string _current;
    std::vector<std::string> _fired;
};

}  // namespace bc
