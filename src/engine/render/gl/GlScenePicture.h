#pragma once
// The 3D picture of a frame, kept for frames where only the UI changes (a hand that shows the
// player what to drag over a garage at rest): such a frame copies it into the window and draws
// the UI over it, instead of composing the scene again from the static layer, its depth, the
// live items and every translucent one. Colour only: the UI tests no depth.
// Whatever the driver refuses turns the picture off for good, logged once.
#include "engine/math/Math.h"

namespace bc {

struct GlApi;

class GlScenePicture {
public:
    // Frames without the picture after which its memory (one window-sized buffer) is given back.
    static constexpr int ReleaseAfterFrames = 300;

    explicit GlScenePicture(GlApi& gl) : _gl(gl) {}
    ~GlScenePicture();
    GlScenePicture(const GlScenePicture&) = delete;
    GlScenePicture& operator=(const GlScenePicture&) = delete;

    bool usable() const { return !_failed; }
    bool Holds(Vector2Int size) const { return _holds && size == _size; }
    // Copies the window's colour as it is now, `size` pixels. False when it cannot (the
    // picture is then off); the window's framebuffer is bound either way.
    bool TakeFromWindow(Vector2Int size);
    // Copies the picture into the window and binds the window. False when that fails.
    bool CopyToWindow();
    // A frame drawn without the picture.
    void Idle();

private:
    bool Allocate(Vector2Int size);
    void Release();
    void Fail(const char* why, unsigned glError = 0);

    GlApi& _gl;  // not owned
    unsigned _windowFramebuffer = 0;
    bool _windowKnown = false;
    unsigned _framebuffer = 0, _colour = 0;
    Vector2Int _size{0, 0};
    bool _holds = false;
    bool _copyChecked = false;
    bool _failed = false;
    int _idleFrames = 0;
};

}  // namespace bc
