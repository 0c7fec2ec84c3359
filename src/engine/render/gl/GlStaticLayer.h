#pragma once
// The static layer's pixels: an offscreen framebuffer (colour and depth) that holds the items
// StaticLayerPlan keeps, drawn on the frame it was rebuilt. A frame that uses it copies both
// into the window (a blit) instead of clearing, and draws only the live items over it; the
// depth copy lets a live item pass behind a still one exactly as if both had been drawn.
// A depth copy needs the same depth format on both sides, so the layer takes the window's.
// Whatever the driver refuses (no such format, an incomplete framebuffer, a failed copy) turns
// the layer off for good, logged once: the renderer then draws everything, as it did without.
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/DepthRegion.h"
#include "engine/render/gl/GlOffscreenBuffers.h"

namespace bc {

struct GlApi;

class GlStaticLayer {
public:
    // Frames without the layer after which its memory (two window-sized buffers) is given back.
    static constexpr int ReleaseAfterFrames = GlOffscreenBuffers::ReleaseAfterFrames;

    // `gl` must outlive the layer and have its functions loaded before the first call; `gles`
    // says whether its context is GLES, which lacks some depth formats.
    GlStaticLayer(GlApi& gl, bool gles) : _gl(gl), _gles(gles), _buffers(gl, "static layer", "every item drawn every frame") {}

    // False once the driver has refused the layer.
    bool usable() const { return !_buffers.failed(); }
    // Whether it holds a picture of `size` pixels from a completed rebuild.
    bool Holds(Vector2Int size) const { return _buffers.Holds(size); }
    // Binds the layer for drawing, made `size` pixels big if it is not. The caller clears and
    // draws the kept items, then copies. False when the layer cannot be made (it is then off
    // and the window's framebuffer bound).
    bool BeginRebuild(Vector2Int size);
    // Copies the layer's colour, and its depth where `depth` says, into the window's framebuffer
    // and binds that for drawing and reading. False when the copy fails: the layer is then off,
    // the window's framebuffer bound and its contents undefined.
    bool CopyToWindow(const DepthRegion& depth);
    // A frame drawn without the layer.
    void Idle() { _buffers.Idle(); }
    // The layer's depth, after a rebuild has drawn into it and before the copy, as window
    // depths in [0, 1] with rows from the bottom. False where the driver cannot read depth
    // (GLES): nothing is then known to be hidden.
    bool ReadDepth(std::vector<float>& depth);

private:
    unsigned WindowDepthFormat();

    GlApi& _gl;  // not owned
    bool _gles;
    GlOffscreenBuffers _buffers;
    unsigned _depthFormat = 0;  // the window's; 0 until the first rebuild asks
};

}  // namespace bc
