/*
 * Collects drawing in an offscreen framebuffer and blits its colour and depth into the window, so
 * one rebuild can serve many frames. BeginRebuild matches the window's depth format and binds the
 * layer, the caller draws, ReadDepth may fetch the resulting depth, and CopyToWindow blits and
 * binds the window again. Later frames need CopyToWindow alone. Once _buffers has failed, all
 * three return false before making a GL call of their own.
 */
#include "engine/render/gl/GlStaticLayer.h"

#include "engine/core/Log.h"
#include "engine/render/gl/GlApi.h"

// GLES 3.0 and desktop GL 3.0 share these values; older headers may not name them.
#ifndef GL_DEPTH32F_STENCIL8
#define GL_DEPTH32F_STENCIL8 0x8CAD
#endif

namespace bc {

bool GlStaticLayer::BeginRebuild(Vector2Int size)
{
    if (_buffers.failed()) return false;
    // Zero means not asked yet. The format queries look at whatever is bound to GL_FRAMEBUFFER, so
    // they must run before the layer is bound below. A lookup that finds nothing calls Fail, so it
    // is not repeated every frame.
    if (!_depthFormat) {
        _buffers.LearnWindow();
        _depthFormat = WindowDepthFormat();
        if (!_depthFormat) {
            _buffers.Fail("the window's depth buffer has no format a copy can match");
            return false;
        }
    }
    if (!_buffers.Make(size, _depthFormat)) return false;
    _gl.BindFramebuffer(GL_FRAMEBUFFER, _buffers.framebuffer());
    return true;
}

bool GlStaticLayer::CopyToWindow(const DepthRegion& depth)
{
    if (_buffers.failed() || !_buffers.framebuffer()) return false;
    _buffers.Used();
    const Vector2Int size = _buffers.size();
    _gl.BindFramebuffer(GL_READ_FRAMEBUFFER, _buffers.framebuffer());
    _gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, _buffers.windowFramebuffer());
    // Same rectangles on both sides, so nearest is exact; depth allows nothing else anyway.
    if (depth.whole()) {
        _gl.BlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    } else {
        // Colour is copied whole but depth only inside the rects; elsewhere the window keeps the
        // depth it had. GL leaves out the far edges, so x0 = 10 and x1 = 20 copy ten columns.
        _gl.BlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        for (const PixelRect& r : depth.rects())
            _gl.BlitFramebuffer(r.x0, r.y0, r.x1, r.y1, r.x0, r.y0, r.x1, r.y1, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    }
    _gl.BindFramebuffer(GL_FRAMEBUFFER, _buffers.windowFramebuffer());
    if (!_buffers.CheckFirstCopy("copying it into the window failed")) return false;
    _buffers.MarkFilled();
    return true;
}

bool GlStaticLayer::ReadDepth(std::vector<float>& depth)
{
    if (_gles || _buffers.failed() || !_buffers.framebuffer()) return false;
    // Clears errors left by earlier calls, so the check at the end speaks for this read alone.
    // When that check fails, depth has already been resized and its contents mean nothing.
    while (_gl.GetError() != GL_NO_ERROR) {
    }
    const Vector2Int size = _buffers.size();
    depth.resize(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y));
    _gl.BindFramebuffer(GL_READ_FRAMEBUFFER, _buffers.framebuffer());
    _gl.PixelStorei(GL_PACK_ALIGNMENT, 4);
    _gl.ReadPixels(0, 0, size.x, size.y, GL_DEPTH_COMPONENT, GL_FLOAT, depth.data());
    return _gl.GetError() == GL_NO_ERROR;
}

unsigned GlStaticLayer::WindowDepthFormat()
{
    // The window's own framebuffer names its buffers GL_DEPTH and GL_STENCIL; one made by the
    // platform (some phones) names attachments.
    const bool own = _buffers.windowFramebuffer() == 0;
    const GLenum depth = own ? GL_DEPTH : GL_DEPTH_ATTACHMENT;
    const GLenum stencil = own ? GL_STENCIL : GL_STENCIL_ATTACHMENT;
    GLint type = GL_NONE, depthBits = 0, stencilType = GL_NONE, stencilBits = 0, component = GL_NONE;
    _gl.GetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, depth, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
    // Asking for the size of an absent attachment is itself a GL error, so the type is tested
    // first, here and for the stencil below.
    if (type == GL_NONE) return 0;
    _gl.GetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, depth, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &depthBits);
    _gl.GetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, depth, GL_FRAMEBUFFER_ATTACHMENT_COMPONENT_TYPE, &component);
    _gl.GetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, stencil, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &stencilType);
    if (stencilType != GL_NONE)
        _gl.GetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, stencil, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE, &stencilBits);
    // A query the driver does not answer leaves an error behind; the answers are then unknown.
    if (_gl.GetError() != GL_NO_ERROR) return 0;
    Log::Debug("window depth buffer: {} bits ({}), stencil {} bits", depthBits, component == GL_FLOAT ? "float" : "fixed", stencilBits);
    // The whole format has to match, stencil included, although stencil is never copied. 24 depth
    // bits with 8 of stencil give GL_DEPTH24_STENCIL8, while 16 with 8 fits no case and ends at 0.
    const bool withStencil = stencilBits == 8;
    if (stencilBits != 0 && !withStencil) return 0;
    if (component == GL_FLOAT) return depthBits == 32 ? (withStencil ? GL_DEPTH32F_STENCIL8 : GL_DEPTH_COMPONENT32F) : 0;
    if (depthBits == 24) return withStencil ? GL_DEPTH24_STENCIL8 : GL_DEPTH_COMPONENT24;
    // Mesa under X offers 32-bit fixed-point depth too; GLES has no such renderbuffer.
    if (depthBits == 32 && !withStencil && !_gles) return GL_DEPTH_COMPONENT32;
    if (depthBits == 16 && !withStencil) return GL_DEPTH_COMPONENT16;
    return 0;
}

}  // namespace bc
