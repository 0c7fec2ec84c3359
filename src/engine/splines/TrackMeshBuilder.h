#pragma once
// Ground and look of a track. The collision mesh follows the curve closely; the look is a row of
// boxes, one per nearly straight stretch, readable from the side. Both are made from the track's
// world-space curve and put into the track object's local space, so they belong under it.
#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/physics/Collider.h"

namespace bc {

class GameObject;
class SplineTrack;

// A point of the track's curve with the frame of a driver there, in world space.
struct TrackStation {
    Vector3 center, right, up, forward;
};

class TrackMeshBuilder {
public:
    static constexpr float DefaultStep = 0.25f;
    // Stations evenly spaced along the track, at most `step` apart (a step that is not
    // positive falls back on the default). Working them out is most of the cost of a track's
    // ground and look, so a caller making both works them out once and hands them to each.
    static std::vector<TrackStation> Stations(const SplineTrack& track, float step = DefaultStep);
    // A ribbon `width` wide across the track (across world x for a track in the y-z plane)
    // whose top is the curve. With a thickness above 0 it is a closed slab reaching that far
    // below the curve: top, bottom, both sides and the two end caps, so nothing can slip in
    // through an open edge. Stations are at most `step` apart along the track.
    //   ribbon: 2·(S−1) triangles, slab: 8·(S−1) + 4, for S stations.
    // Triangles wind counter-clockwise seen from outside (normal = (b − a) × (c − a)).
    // A degenerate track or a width that is not positive gives a mesh with no triangles.
    static std::shared_ptr<TriangleMesh> Build(const SplineTrack& track, float width, float thickness = 0.0f,
                                               float step = DefaultStep);
    // The same from the track's stations, as Stations gives them.
    static std::shared_ptr<TriangleMesh> Build(const SplineTrack& track, const std::vector<TrackStation>& stations,
                                               float width, float thickness = 0.0f);
    // Where the look's boxes start and end, as indices of `stations` from the first to the last:
    // each stretch reaches as far as every station inside it stays within a small tolerance of
    // the chord between its ends.
    static std::vector<std::size_t> VisualBreaks(const std::vector<TrackStation>& stations);
};

// Children of the track's object that show the track: for each nearly straight stretch a box
// of the side colour as deep as `thickness` (at least a thin plate), with a thin strip of the
// top colour on it. Calling it again replaces the earlier look. Answers the object holding them.
GameObject& BuildTrackVisual(SplineTrack& track, float width, float thickness, Color top, Color side);
// The same from the track's stations at the default step, as Stations gives them.
GameObject& BuildTrackVisual(SplineTrack& track, const std::vector<TrackStation>& stations, float width,
                             float thickness, Color top, Color side);

}  // namespace bc
