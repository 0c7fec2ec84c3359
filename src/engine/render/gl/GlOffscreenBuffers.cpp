/*
 * Keeps one framebuffer and its renderbuffers from frame to frame. Make creates or resizes them
 * and leaves the window's framebuffer bound; Idle counts towards Release, and Make or Used starts
 * that count again. An incomplete framebuffer or a bad first copy ends in Fail, after which Make
 * returns false at once.
 */
#include "engine/render/gl/GlOffscreenBuffers.h"

#include "engine/core/Log.h"
#include "engine/render/gl/GlApi.h"

// GLES 3.0 and desktop GL 3.0 share these values; older headers may not name them.
#ifndef GL_DEPTH32F_STENCIL8
#define GL_DEPTH32F_STENCIL8 0x8CAD
#endif

namespace bc {

GlOffscreenBuffers::~GlOffscreenBuffers() { Release(); }

void GlOffscreenBuffers::LearnWindow()
{
    if (_windowKnown) return;
    GLint bound = 0;
    _gl.GetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    _windowFramebuffer = static_cast<unsigned>(bound);
    _windowKnown = true;
}

bool GlOffscreenBuffers::Make(Vector2Int size, unsigned depthFormat)
{
    // Cleared before any return, so even a call that keeps the same buffers leaves Holds false
    // until MarkFilled.
    _filled = false;
    _idleFrames = 0;
    if (_failed || size.x <= 0 || size.y <= 0) return false;
    if (_framebuffer && size == _size) return true;
    // Has to run before this object's framebuffer is bound, or its own name could be taken for the
    // window's.
    LearnWindow();
    if (!_framebuffer) {
        _gl.GenFramebuffers(1, &_framebuffer);
        _gl.GenRenderbuffers(1, &_colour);
        // Generated only along with a new framebuffer, so the first Make after a Release settles
        // whether there is depth.
        if (depthFormat) _gl.GenRenderbuffers(1, &_depth);
    }
    _gl.BindRenderbuffer(GL_RENDERBUFFER, _colour);
    _gl.RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    if (_depth) {
        _gl.BindRenderbuffer(GL_RENDERBUFFER, _depth);
        _gl.RenderbufferStorage(GL_RENDERBUFFER, depthFormat, size.x, size.y);
    }
    _gl.BindRenderbuffer(GL_RENDERBUFFER, 0);
    _gl.BindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    _gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _colour);
    if (_depth) {
        // Packed formats attach to depth and stencil at once; GL_DEPTH_COMPONENT24, say, attaches
        // to depth alone.
        const bool stencil = depthFormat == GL_DEPTH24_STENCIL8 || depthFormat == GL_DEPTH32F_STENCIL8;
        _gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, stencil ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
    }
    const GLenum status = _gl.CheckFramebufferStatus(GL_FRAMEBUFFER);
    _gl.BindFramebuffer(GL_FRAMEBUFFER, _windowFramebuffer);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Fail("its framebuffer is incomplete", status);
        return false;
    }
    _size = size;
    _copyChecked = false;
    Log::Debug("{} {}x{} made", _name, size.x, size.y);
    return true;
}

void GlOffscreenBuffers::Idle()
{
    // The 300th Idle in a row releases; without a framebuffer the count stays put.
    if (_framebuffer && ++_idleFrames >= ReleaseAfterFrames) Release();
}

bool GlOffscreenBuffers::CheckFirstCopy(const char* what)
{
    if (_copyChecked) return true;
    const GLenum error = _gl.GetError();
    if (error != GL_NO_ERROR) {
        Fail(what, error);
        return false;
    }
    _copyChecked = true;
    return true;
}

void GlOffscreenBuffers::Release()
{
    if (_framebuffer) _gl.DeleteFramebuffers(1, &_framebuffer);
    if (_colour) _gl.DeleteRenderbuffers(1, &_colour);
    if (_depth) _gl.DeleteRenderbuffers(1, &_depth);
    _framebuffer = _colour = _depth = 0;
    _size = {0, 0};
    _filled = false;
    _idleFrames = 0;
}

void GlOffscreenBuffers::Fail(const char* why, unsigned glError)
{
    _failed = true;
    if (glError) Log::Warn("{} off, {}: {} (0x{:04x})", _name, _without, why, glError);
    else Log::Warn("{} off, {}: {}", _name, _without, why);
    Release();
    // Deleting a bound framebuffer makes GL bind 0, which need not be the window's, so this
    // follows Release.
    _gl.BindFramebuffer(GL_FRAMEBUFFER, _windowFramebuffer);
}

}  // namespace bc
