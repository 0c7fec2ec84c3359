/*
 * Keeps a colour copy of the window in an offscreen framebuffer and blits it back on later frames.
 * TakeFromWindow fills it and must run while the window's framebuffer is bound; CopyToWindow
 * checks nothing itself, so a caller asks Holds first.
 */
#include "engine/render/gl/GlScenePicture.h"

#include "engine/render/gl/GlApi.h"

namespace bc {

bool GlScenePicture::TakeFromWindow(Vector2Int size)
{
    // Asked after the scene is drawn, while the window's framebuffer is the one bound.
    _buffers.LearnWindow();
    if (!_buffers.Make(size, 0)) return false;
    _gl.BindFramebuffer(GL_READ_FRAMEBUFFER, _buffers.windowFramebuffer());
    _gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, _buffers.framebuffer());
    _gl.BlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    _gl.BindFramebuffer(GL_FRAMEBUFFER, _buffers.windowFramebuffer());
    // The window is bound again before this check, so a failure leaves it ready for drawing and
    // the picture unmarked.
    if (!_buffers.CheckFirstCopy("copying the window into it failed")) return false;
    _buffers.MarkFilled();
    return true;
}

void GlScenePicture::CopyToWindow()
{
    _buffers.Used();
    const Vector2Int size = _buffers.size();
    _gl.BindFramebuffer(GL_READ_FRAMEBUFFER, _buffers.framebuffer());
    _gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, _buffers.windowFramebuffer());
    _gl.BlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    _gl.BindFramebuffer(GL_FRAMEBUFFER, _buffers.windowFramebuffer());
}

}  // namespace bc
