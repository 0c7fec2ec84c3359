#pragma once
// Which 3D items of a frame are drawn, with what detail and in what order. Items wholly outside
// the view are dropped. Opaque items come nearest first, so the depth test rejects what they
// hide before it is shaded (on a software rasteriser shading is most of a frame); translucent
// ones come farthest first, so each blends over what lies behind it. Round meshes that look
// small on screen take fewer facets: the difference is below a pixel or two.
// Kept apart from the GL back end so the choices can be tested without a context.
#include <cstdint>
#include <vector>

#include "engine/render/FrameDrawData.h"

namespace bc {

// How finely a round primitive is cut. Boxes and planes have one detail only.
enum class MeshDetail : std::uint8_t { Full, Low };

struct QueuedDraw {
    std::uint32_t item = 0;  // index into FrameDrawData::items
    MeshDetail detail = MeshDetail::Full;
};

class RenderQueue {
public:
    // A round primitive drawn smaller than this (its diameter, in pixels) takes the low detail.
    static constexpr float LowDetailBelowPixels = 48.0f;

    // `viewportHeight` in pixels decides the detail; the order and the culling do not need it.
    void Build(const FrameDrawData& frame, float viewportHeight);

    const std::vector<QueuedDraw>& opaque() const { return _opaque; }
    const std::vector<QueuedDraw>& translucent() const { return _translucent; }
    // Items left out because nothing of them is in view, in the last Build.
    std::size_t culled() const { return _culled; }

    // The radius of a sphere around the origin that holds the unit primitive.
    static float BoundingRadius(MeshKind mesh);

private:
    struct Keyed {
        float depth;
        QueuedDraw draw;
    };
    std::vector<Keyed> _opaqueKeyed, _translucentKeyed;  // reused every frame
    std::vector<QueuedDraw> _opaque, _translucent;
    std::size_t _culled = 0;
};

}  // namespace bc
