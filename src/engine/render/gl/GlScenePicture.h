#pragma once
// The 3D picture of a frame, kept for frames where only the UI changes (a hand that shows the
// player what to drag over a garage at rest): such a frame copies it into the window and draws
// the UI over it, instead of composing the scene again from the static layer, its depth, the
// live items and every translucent one. Colour only: the UI tests no depth.
#include "engine/math/Math.h"
#include "engine/render/gl/GlOffscreenBuffers.h"

namespace bc {

struct GlApi;

class GlScenePicture {
public:
    explicit GlScenePicture(GlApi& gl) : _gl(gl), _buffers(gl, "scene picture", "the scene composed every frame") {}

    bool usable() const { return !_buffers.failed(); }
    bool Holds(Vector2Int size) const { return _buffers.Holds(size); }
    // Copies the window's colour as it is now, `size` pixels. False when it cannot (the
    // picture is then off); the window's framebuffer is bound either way.
    bool TakeFromWindow(Vector2Int size);
    // Copies the picture into the window and binds the window.
    void CopyToWindow();
    // A frame drawn without the picture.
    void Idle() { _buffers.Idle(); }

private:
    GlApi& _gl;  // not owned
    GlOffscreenBuffers _buffers;
};

}  // namespace bc
