#pragma once
// A window-sized offscreen framebuffer, a colour renderbuffer and, if asked, a depth one, made,
// kept and given back the same way for every picture the renderer keeps from one frame to the
// next (the static layer, the scene picture): the window's own framebuffer is the one bound
// before the first is made; the buffers go back after a while unused; and whatever the driver
// refuses turns them off for good, logged once, so that the renderer draws as it would without.
#include "engine/math/Math.h"

namespace bc {

struct GlApi;

class GlOffscreenBuffers {
public:
    // Frames unused after which the buffers are given back.
    static constexpr int ReleaseAfterFrames = 300;

    // `name` and `without` finish the log lines: "<name> 1280x720 made", "<name> off, <without>: why".
    GlOffscreenBuffers(GlApi& gl, const char* name, const char* without) : _gl(gl), _name(name), _without(without) {}
    ~GlOffscreenBuffers();
    GlOffscreenBuffers(const GlOffscreenBuffers&) = delete;
    GlOffscreenBuffers& operator=(const GlOffscreenBuffers&) = delete;

    bool failed() const { return _failed; }
    unsigned framebuffer() const { return _framebuffer; }
    unsigned windowFramebuffer() const { return _windowFramebuffer; }
    Vector2Int size() const { return _size; }
    // Whether they hold a whole picture of `size` pixels (MarkFilled since they were made).
    bool Holds(Vector2Int size) const { return _filled && _framebuffer && size == _size; }

    // Takes the framebuffer bound now as the window's, the first time only; asked between
    // frames' draws, when the window's is the one bound.
    void LearnWindow();
    // Made `size` pixels big (again if they were another size), with a depth renderbuffer of
    // `depthFormat` (0: colour only), and nothing in them. False when the driver refuses.
    bool Make(Vector2Int size, unsigned depthFormat);
    void MarkFilled() { _filled = true; }
    void MarkEmpty() { _filled = false; }
    // A frame that used them, and one that did not.
    void Used() { _idleFrames = 0; }
    void Idle();
    // The GL error after the first copy since they were made: a format the driver calls
    // different, or a multisampled window, shows only then. Asking every frame can stall a GPU.
    bool CheckFirstCopy(const char* what);
    void Fail(const char* why, unsigned glError = 0);

private:
    void Release();

    GlApi& _gl;  // not owned
    const char* _name;
    const char* _without;
    unsigned _windowFramebuffer = 0;
    bool _windowKnown = false;
    unsigned _framebuffer = 0, _colour = 0, _depth = 0;
    Vector2Int _size{0, 0};
    bool _filled = false;
    bool _copyChecked = false;
    bool _failed = false;
    int _idleFrames = 0;
};

}  // namespace bc
