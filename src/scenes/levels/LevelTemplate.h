#pragma once
// The template of one level, read from content: the track's profile, the stretches left open as
// gaps, where its coins and fuel canisters go and, for the tutorial, where time stops. Building
// it makes the level object (Level, or TutorialLevel for the tutorial) with the track below it:
// a SplineTrack on the track layer that the vehicle's projector follows from end to end, and
// the ground the wheels stand on.
//
// A gap is a real hole: the track's curve runs on across it (so progress and the vehicle's
// attitude correction see a level road in the air), but the ground is built as separate closed
// slabs on either side, and a floor far below catches a vehicle that falls short, where it
// stands still and the help button offers a restart. A wall behind the first point stops a
// vehicle that rolls back off the start.
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/ObjectTemplate.h"

namespace bc {

struct TrackLook {
    float width = 3.0f;
    float thickness = 1.0f;
    Color top = Color::Rgb(107, 90, 74);
    Color side = Color::Rgb(74, 60, 48);
};

class LevelTemplate final : public ObjectTemplate {
public:
    std::string id;
    bool tutorial = false;
    std::vector<Vector2> points;  // (z, y) in the level's space: distance along, height
    std::vector<Vector2> gaps;    // (from z, to z): no ground in between
    // (position, height): a position up to 1 is a fraction of the track, above 1 a distance.
    std::vector<Vector2> coins;
    std::vector<Vector2> canisters;
    // Tutorial only: where the first trigger of the first trigger group sits (same rule).
    std::optional<float> timeStop;
    TrackLook look;
    // Owned by the content, like this template.
    const ObjectTemplate* coin = nullptr;
    const ObjectTemplate* canister = nullptr;

    // Depth of the catch floor below the lowest point of the track.
    static constexpr float GapFloorDepth = 6.0f;

    GameObject& Build(Scene& scene, Transform* parent) const override;
};

}  // namespace bc
