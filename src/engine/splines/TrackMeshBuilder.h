#pragma once
// Ground and look of a track. The collision mesh follows the curve closely; the look is a row of
// boxes, one per nearly straight stretch, readable from the side. Both are made from the track's
// world-space curve and put into the track object's local space, so they belong under it.
#include <memory>

#include "engine/math/Math.h"
#include "engine/physics/Collider.h"

namespace bc {

class GameObject;
class SplineTrack;

class TrackMeshBuilder {
public:
    // A ribbon `width` wide across the track (across world x for a track in the y-z plane)
    // whose top is the curve. With a thickness above 0 it is a closed slab reaching that far
    // below the curve: top, bottom, both sides and the two end caps, so nothing can slip in
    // through an open edge. Stations are at most `step` apart along the track.
    //   ribbon: 2·(S−1) triangles, slab: 8·(S−1) + 4, for S stations.
    // Triangles wind counter-clockwise seen from outside (normal = (b − a) × (c − a)).
    // A degenerate track or a width that is not positive gives a mesh with no triangles.
    static std::shared_ptr<TriangleMesh> Build(const SplineTrack& track, float width, float thickness = 0.0f,
                                               float step = 0.25f);
};

// Children of the track's object that show the track: for each nearly straight stretch a box
// of the side colour as deep as `thickness` (at least a thin plate), with a thin strip of the
// top colour on it. Calling it again replaces the earlier look. Answers the object holding them.
GameObject& BuildTrackVisual(SplineTrack& track, float width, float thickness, Color top, Color side);

}  // namespace bc
