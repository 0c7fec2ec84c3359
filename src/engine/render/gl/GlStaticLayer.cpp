#include "engine/render/gl/GlStaticLayer.h"

#include "engine/core/Log.h"
#include "engine/render/gl/GlApi.h"

// GLES 3.0 and desktop GL 3.0 share these values; older headers may not name them.
#ifndef GL_DEPTH32F_STENCIL8
#define GL_DEPTH32F_STENCIL8 0x8CAD
#endif

namespace bc {

GlStaticLayer::~GlStaticLayer() { Release(); }

bool GlStaticLayer::BeginRebuild(Vector2Int size)
{
    if (_failed) return false;
    _idleFrames = 0;
    _holds = false;
    if (size.x <= 0 || size.y <= 0) return false;
    if ((!_framebuffer || size != _size) && !Allocate(size)) return false;
    _gl.BindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    return true;
}

bool GlStaticLayer::CopyToWindow(const DepthRegion& depth)
{
    if (_failed || !_framebuffer) return false;
    _idleFrames = 0;
    _gl.BindFramebuffer(GL_READ_FRAMEBUFFER, _framebuffer);
    _gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, _windowFramebuffer);
    // Same rectangles on both sides, so nearest is exact; depth allows nothing else anyway.
    if (depth.whole()) {
        _gl.BlitFramebuffer(0, 0, _size.x, _size.y, 0, 0, _size.x, _size.y, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    } else {
        _gl.BlitFramebuffer(0, 0, _size.x, _size.y, 0, 0, _size.x, _size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        for (const PixelRect& r : depth.rects())
            _gl.BlitFramebuffer(r.x0, r.y0, r.x1, r.y1, r.x0, r.y0, r.x1, r.y1, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    }
    _gl.BindFramebuffer(GL_FRAMEBUFFER, _windowFramebuffer);
    if (!_copyChecked) {
        // A depth format the driver calls different, or a multisampled window, shows only
        // here. Checked once per pair of buffers: asking every frame can stall a GPU.
        const GLenum error = _gl.GetError();
        if (error != GL_NO_ERROR) {
            Fail("copying it into the window failed", error);
            return false;
        }
        _copyChecked = true;
    }
    _holds = true;
    return true;
}

bool GlStaticLayer::ReadDepth(std::vector<float>& depth)
{
    if (_gles || _failed || !_framebuffer) return false;
    while (_gl.GetError() != GL_NO_ERROR) {
    }
    depth.resize(static_cast<std::size_t>(_size.x) * static_cast<std::size_t>(_size.y));
    _gl.BindFramebuffer(GL_READ_FRAMEBUFFER, _framebuffer);
    _gl.PixelStorei(GL_PACK_ALIGNMENT, 4);
    _gl.ReadPixels(0, 0, _size.x, _size.y, GL_DEPTH_COMPONENT, GL_FLOAT, depth.data());
    return _gl.GetError() == GL_NO_ERROR;
}

void GlStaticLayer::Idle()
{
    if (_framebuffer && ++_idleFrames >= ReleaseAfterFrames) Release();
}

bool GlStaticLayer::Allocate(Vector2Int size)
{
    if (!_windowKnown) {
        // The framebuffer bound before the layer ever bound its own is the window's.
        GLint bound = 0;
        _gl.GetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
        _windowFramebuffer = static_cast<unsigned>(bound);
        _windowKnown = true;
        _depthFormat = WindowDepthFormat();
        if (!_depthFormat) {
            Fail("the window's depth buffer has no format a copy can match");
            return false;
        }
    }
    if (!_framebuffer) {
        _gl.GenFramebuffers(1, &_framebuffer);
        _gl.GenRenderbuffers(1, &_colour);
        _gl.GenRenderbuffers(1, &_depth);
    }
    _gl.BindRenderbuffer(GL_RENDERBUFFER, _colour);
    _gl.RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    _gl.BindRenderbuffer(GL_RENDERBUFFER, _depth);
    _gl.RenderbufferStorage(GL_RENDERBUFFER, _depthFormat, size.x, size.y);
    _gl.BindRenderbuffer(GL_RENDERBUFFER, 0);
    _gl.BindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    _gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _colour);
    const bool stencil = _depthFormat == GL_DEPTH24_STENCIL8 || _depthFormat == GL_DEPTH32F_STENCIL8;
    _gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, stencil ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
    const GLenum status = _gl.CheckFramebufferStatus(GL_FRAMEBUFFER);
    _gl.BindFramebuffer(GL_FRAMEBUFFER, _windowFramebuffer);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Fail("its framebuffer is incomplete", status);
        return false;
    }
    _size = size;
    _copyChecked = false;
    Log::Debug("static layer {}x{} made", size.x, size.y);
    return true;
}

unsigned GlStaticLayer::WindowDepthFormat()
{
    // The window's own framebuffer names its buffers GL_DEPTH and GL_STENCIL; one made by the
    // platform (some phones) names attachments.
    const bool own = _windowFramebuffer == 0;
    const GLenum depth = own ? GL_DEPTH : GL_DEPTH_ATTACHMENT;
    const GLenum stencil = own ? GL_STENCIL : GL_STENCIL_ATTACHMENT;
    GLint type = GL_NONE, depthBits = 0, stencilType = GL_NONE, stencilBits = 0, component = GL_NONE;
    _gl.GetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, depth, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
    if (type == GL_NONE) return 0;
    _gl.GetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, depth, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &depthBits);
    _gl.GetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, depth, GL_FRAMEBUFFER_ATTACHMENT_COMPONENT_TYPE, &component);
    _gl.GetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, stencil, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &stencilType);
    if (stencilType != GL_NONE)
        _gl.GetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, stencil, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE, &stencilBits);
    // A query the driver does not answer leaves an error behind; the answers are then unknown.
    if (_gl.GetError() != GL_NO_ERROR) return 0;
    Log::Debug("window depth buffer: {} bits ({}), stencil {} bits", depthBits, component == GL_FLOAT ? "float" : "fixed", stencilBits);
    const bool withStencil = stencilBits == 8;
    if (stencilBits != 0 && !withStencil) return 0;
    if (component == GL_FLOAT) return depthBits == 32 ? (withStencil ? GL_DEPTH32F_STENCIL8 : GL_DEPTH_COMPONENT32F) : 0;
    if (depthBits == 24) return withStencil ? GL_DEPTH24_STENCIL8 : GL_DEPTH_COMPONENT24;
    // Mesa under X offers 32-bit fixed-point depth too; GLES has no such renderbuffer.
    if (depthBits == 32 && !withStencil && !_gles) return GL_DEPTH_COMPONENT32;
    if (depthBits == 16 && !withStencil) return GL_DEPTH_COMPONENT16;
    return 0;
}

void GlStaticLayer::Release()
{
    if (_framebuffer) _gl.DeleteFramebuffers(1, &_framebuffer);
    if (_colour) _gl.DeleteRenderbuffers(1, &_colour);
    if (_depth) _gl.DeleteRenderbuffers(1, &_depth);
    _framebuffer = _colour = _depth = 0;
    _size = {0, 0};
    _holds = false;
    _idleFrames = 0;
}

void GlStaticLayer::Fail(const char* why, unsigned glError)
{
    _failed = true;
    _holds = false;
    if (glError) Log::Warn("static layer off, every item drawn every frame: {} (0x{:04x})", why, glError);
    else Log::Warn("static layer off, every item drawn every frame: {}", why);
    Release();
    _gl.BindFramebuffer(GL_FRAMEBUFFER, _windowFramebuffer);
}

}  // namespace bc
