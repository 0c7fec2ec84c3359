#include "engine/render/gl/GlScenePicture.h"

#include "engine/core/Log.h"
#include "engine/render/gl/GlApi.h"

namespace bc {

GlScenePicture::~GlScenePicture() { Release(); }

bool GlScenePicture::TakeFromWindow(Vector2Int size)
{
    _holds = false;
    if (_failed || size.x <= 0 || size.y <= 0) return false;
    if ((!_framebuffer || size != _size) && !Allocate(size)) return false;
    _idleFrames = 0;
    _gl.BindFramebuffer(GL_READ_FRAMEBUFFER, _windowFramebuffer);
    _gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, _framebuffer);
    _gl.BlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    _gl.BindFramebuffer(GL_FRAMEBUFFER, _windowFramebuffer);
    if (!_copyChecked) {
        // Checked once per buffer: asking every frame can stall a GPU.
        const GLenum error = _gl.GetError();
        if (error != GL_NO_ERROR) {
            Fail("copying the window into it failed", error);
            return false;
        }
        _copyChecked = true;
    }
    _holds = true;
    return true;
}

bool GlScenePicture::CopyToWindow()
{
    if (_failed || !_holds) return false;
    _idleFrames = 0;
    _gl.BindFramebuffer(GL_READ_FRAMEBUFFER, _framebuffer);
    _gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, _windowFramebuffer);
    _gl.BlitFramebuffer(0, 0, _size.x, _size.y, 0, 0, _size.x, _size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    _gl.BindFramebuffer(GL_FRAMEBUFFER, _windowFramebuffer);
    return true;
}

void GlScenePicture::Idle()
{
    if (_framebuffer && ++_idleFrames >= ReleaseAfterFrames) Release();
}

bool GlScenePicture::Allocate(Vector2Int size)
{
    if (!_windowKnown) {
        // Asked between frames' draws, when the window's framebuffer is the one bound.
        GLint bound = 0;
        _gl.GetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
        _windowFramebuffer = static_cast<unsigned>(bound);
        _windowKnown = true;
    }
    if (!_framebuffer) {
        _gl.GenFramebuffers(1, &_framebuffer);
        _gl.GenRenderbuffers(1, &_colour);
    }
    _gl.BindRenderbuffer(GL_RENDERBUFFER, _colour);
    _gl.RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    _gl.BindRenderbuffer(GL_RENDERBUFFER, 0);
    _gl.BindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    _gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _colour);
    const GLenum status = _gl.CheckFramebufferStatus(GL_FRAMEBUFFER);
    _gl.BindFramebuffer(GL_FRAMEBUFFER, _windowFramebuffer);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Fail("its framebuffer is incomplete", status);
        return false;
    }
    _size = size;
    _copyChecked = false;
    Log::Debug("scene picture {}x{} made", size.x, size.y);
    return true;
}

void GlScenePicture::Release()
{
    if (_framebuffer) _gl.DeleteFramebuffers(1, &_framebuffer);
    if (_colour) _gl.DeleteRenderbuffers(1, &_colour);
    _framebuffer = _colour = 0;
    _size = {0, 0};
    _holds = false;
    _idleFrames = 0;
}

void GlScenePicture::Fail(const char* why, unsigned glError)
{
    _failed = true;
    if (glError) Log::Warn("scene picture off, the scene composed every frame: {} (0x{:04x})", why, glError);
    else Log::Warn("scene picture off, the scene composed every frame: {}", why);
    Release();
    _gl.BindFramebuffer(GL_FRAMEBUFFER, _windowFramebuffer);
}

}  // namespace bc
