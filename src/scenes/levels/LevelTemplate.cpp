#include "scenes/levels/LevelTemplate.h"

#include <algorithm>

#include "grid/GameLayers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/splines/SplineTrack.h"
#include "engine/splines/TrackMeshBuilder.h"
#include "run/levels/Level.h"
#include "run/levels/TutorialLevel.h"

namespace bc {
namespace {

// Spacing of the points a ground slab is rebuilt from; the curve through them stays within
// millimetres of the level's own curve.
constexpr float PieceStep = 0.4f;

// The ground to drive on and the boxes that show it, from one set of stations.
void AddGroundAndLook(GameObject& object, SplineTrack& track, const TrackLook& look)
{
    const std::vector<TrackStation> stations = TrackMeshBuilder::Stations(track);
    MeshCollider& ground = object.AddComponent<MeshCollider>();
    ground.mesh = TrackMeshBuilder::Build(track, stations, look.width, look.thickness);
    BuildTrackVisual(track, stations, look.width, look.thickness, look.top, look.side);
}

bool InGap(const std::vector<Vector2>& gaps, float z)
{
    return std::any_of(gaps.begin(), gaps.end(), [z](Vector2 g) { return z > g.x && z < g.y; });
}

// The solid stretches of `track` between the gaps, as point lists in the track object's space.
std::vector<std::vector<Vector3>> SolidStretches(const SplineTrack& track, const Transform& space,
                                                 const std::vector<Vector2>& gaps)
{
    std::vector<std::vector<Vector3>> stretches(1);
    const float length = track.length();
    for (float d = 0;; d = std::min(d + PieceStep, length)) {
        const Vector3 p = space.InverseTransformPoint(track.Evaluate(track.Travel(d)).position);
        if (InGap(gaps, p.z)) {
            if (!stretches.back().empty()) stretches.emplace_back();
        } else {
            stretches.back().push_back(p);
        }
        if (d >= length) break;
    }
    std::erase_if(stretches, [](const std::vector<Vector3>& s) { return s.size() < 2; });
    return stretches;
}

// A pit under a gap: a floor and a wall at either end, on the default layer, so a vehicle that
// falls in comes to rest there with no ground under its wheels (they stand only on the track
// layer) instead of driving along the floor and off its end into the void. Standing still, it
// gets the help button that restarts the level.
void BuildPit(Scene& scene, Transform& track, Vector2 gap, float floorTop, float wallTop, float width)
{
    constexpr float Margin = 3.0f;  // floor beyond the gap at either end, for a nose-first drop
    const float wallHeight = wallTop - floorTop;
    const struct {
        const char* name;
        Vector3 center, size;
    } boxes[] = {
        {"PitFloor", {0.0f, floorTop - 0.5f, 0.5f * (gap.x + gap.y)}, {width, 1.0f, gap.y - gap.x + 2 * Margin}},
        {"PitWall", {0.0f, floorTop + 0.5f * wallHeight, gap.x - Margin - 0.5f}, {width, wallHeight, 1.0f}},
        {"PitWall", {0.0f, floorTop + 0.5f * wallHeight, gap.y + Margin + 0.5f}, {width, wallHeight, 1.0f}},
    };
    for (const auto& b : boxes) {
        GameObject& object = scene.CreateGameObject(b.name, &track);
        object.SetLayer(GameLayers::Default);
        object.AddComponent<BoxCollider>().size = b.size;
        object.transform().SetLocalPosition(b.center);
    }
}

// Behind the first point: a wall that stops a vehicle rolling back off the start into empty
// sky. On the default layer, like the pits' walls, so the wheels never take it for ground. It
// stands behind the start, never on the road, so a run that does not roll back never meets it.
void BuildStartBarrier(Scene& scene, Transform& track, Vector2 start, const TrackLook& look)
{
    constexpr float Thickness = 1.0f, Height = 6.0f;
    const float bottom = start.y - look.thickness - 1.0f;  // down past the slab's underside
    const Vector3 center{0.0f, 0.5f * (bottom + start.y + Height), start.x - 0.5f * Thickness};
    const Vector3 size{look.width, start.y + Height - bottom, Thickness};
    GameObject& barrier = scene.CreateGameObject("StartBarrier", &track);
    barrier.SetLayer(GameLayers::Default);
    barrier.AddComponent<BoxCollider>().size = size;
    barrier.transform().SetLocalPosition(center);
    // The look apart from the collider: a scaled collider object would scale its box again.
    GameObject& body = scene.CreateGameObject("StartBarrierLook", &track);
    body.AddComponent<MeshRenderer>(MeshKind::Box, look.side);
    body.transform().SetLocalPosition(center);
    body.transform().SetLocalScale(size);
}

// Past the end of the track: a flat run-out where a vehicle that has just won brakes to a stop
// (instead of driving off the end into the sea under the win screen), and a finish gate over
// the end itself.
void BuildFinish(Scene& scene, Transform& track, Vector2 end, const TrackLook& look)
{
    constexpr float PadLength = 30.0f;
    const float padCenter = end.x + 0.5f * PadLength - 0.05f;  // overlaps the slab's end a little
    GameObject& pad = scene.CreateGameObject("FinishPad", &track);
    pad.SetLayer(GameLayers::Track);
    pad.AddComponent<BoxCollider>().size = {look.width, look.thickness, PadLength};
    pad.transform().SetLocalPosition({0.0f, end.y - 0.5f * look.thickness, padCenter});
    // The look apart from the collider: a scaled collider object would scale its box again.
    GameObject& body = scene.CreateGameObject("FinishPadLook", &track);
    body.AddComponent<MeshRenderer>(MeshKind::Box, look.side);
    body.transform().SetLocalPosition({0.0f, end.y - 0.5f * look.thickness, padCenter});
    body.transform().SetLocalScale({look.width, look.thickness, PadLength});
    GameObject& strip = scene.CreateGameObject("FinishPadTop", &track);
    strip.AddComponent<MeshRenderer>(MeshKind::Box, look.top);
    strip.transform().SetLocalPosition({0.0f, end.y - 0.06f, padCenter});
    strip.transform().SetLocalScale({look.width + 0.02f, 0.14f, PadLength});

    // The game is seen from the side, so the finish is a pole behind the track with a chequered
    // flag along it, which reads from the camera.
    constexpr float PoleHeight = 4.5f;
    const float behind = -(0.5f * look.width + 0.4f);
    GameObject& pole = scene.CreateGameObject("FinishPole", &track);
    pole.AddComponent<MeshRenderer>(MeshKind::Cylinder, Color::Rgb(236, 236, 236));
    pole.transform().SetLocalPosition({behind, end.y + 0.5f * PoleHeight, end.x});
    pole.transform().SetLocalScale({0.2f, PoleHeight, 0.2f});
    constexpr int Columns = 5, Rows = 3;
    constexpr float Square = 0.45f;
    for (int row = 0; row < Rows; ++row)
        for (int column = 0; column < Columns; ++column) {
            GameObject& q = scene.CreateGameObject("FinishFlag", &track);
            const bool dark = (row + column) % 2 == 0;
            q.AddComponent<MeshRenderer>(MeshKind::Box, dark ? Color::Rgb(30, 30, 34) : Color::Rgb(245, 245, 245));
            q.transform().SetLocalPosition(
                {behind, end.y + PoleHeight - 0.1f - (row + 0.5f) * Square, end.x + 0.1f + (column + 0.5f) * Square});
            q.transform().SetLocalScale({0.06f, Square, Square});
        }
}

}  // namespace

GameObject& LevelTemplate::Build(Scene& scene, Transform* parent) const
{
    GameObject& root = scene.CreateGameObject("Level " + id, parent);
    Level& level = tutorial ? root.AddComponent<TutorialLevel>() : root.AddComponent<Level>();

    GameObject& trackObject = scene.CreateGameObject("Track", &root.transform());
    trackObject.SetLayer(GameLayers::Track);
    SplineTrack& track = trackObject.AddComponent<SplineTrack>();
    std::vector<Vector3> curve;
    curve.reserve(points.size());
    for (Vector2 p : points) curve.emplace_back(0.0f, p.y, p.x);
    track.SetPoints(std::move(curve));
    level.SetSpline(&track);

    if (gaps.empty()) {
        AddGroundAndLook(trackObject, track, look);
    } else {
        for (std::vector<Vector3>& stretch : SolidStretches(track, trackObject.transform(), gaps)) {
            GameObject& piece = scene.CreateGameObject("Ground", &trackObject.transform());
            piece.SetLayer(GameLayers::Track);
            SplineTrack& pieceTrack = piece.AddComponent<SplineTrack>();
            pieceTrack.SetPoints(std::move(stretch));
            AddGroundAndLook(piece, pieceTrack, look);
        }
        float lowest = points.front().y;
        for (Vector2 p : points) lowest = std::min(lowest, p.y);
        // The walls stay under the lowest slab, so they never poke through the road.
        for (Vector2 gap : gaps)
            BuildPit(scene, trackObject.transform(), gap, lowest - GapFloorDepth, lowest - look.thickness - 0.2f, look.width);
    }

    BuildStartBarrier(scene, trackObject.transform(), points.front(), look);
    BuildFinish(scene, trackObject.transform(), points.back(), look);

    if (timeStop) {
        TriggerGroup& group = track.AddTriggerGroup("Tutorial");
        group.AddTrigger(*timeStop <= 1.0f ? *timeStop : track.Travel(*timeStop), "TimeStop");
    }
    level.SetCoins(coin, coins);
    level.SetBatteries(canister, canisters);
    return root;
}

}  // namespace bc
