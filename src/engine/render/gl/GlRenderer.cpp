#include "engine/render/gl/GlRenderer.h"

#include <SDL_video.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include "engine/core/Log.h"
#include "engine/core/SafeCall.h"
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/GlShaders.h"
#include "engine/render/gl/PrimitiveMesh.h"

namespace bc {
namespace {

Vector3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }

}  // namespace

GlRenderer::GlRenderer(SDL_Window* window, bool gles)
    : _window(window), _gles(gles), _gl(std::make_unique<GlApi>())
{
}

std::unique_ptr<GlRenderer> GlRenderer::Create(SDL_Window* window, bool gles, std::string& error)
{
    std::unique_ptr<GlRenderer> renderer(new GlRenderer(window, gles));
    if (!renderer->Init(error)) return nullptr;
    return renderer;
}

bool GlRenderer::Init(std::string& error)
{
    if (!_gl->Load(error)) return false;
    auto text = [this](GLenum name) {
        const GLubyte* s = _gl->GetString(name);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    _deviceName = text(GL_RENDERER);
    _description = fmt::format("{} on {}", text(GL_VERSION), _deviceName);
    if (!BuildProgram(error)) return false;
    BuildMeshes();
    CheckErrors();
    return true;
}

bool GlRenderer::BuildProgram(std::string& error)
{
    const char* header = _gles ? GlShaders::EsHeader : GlShaders::DesktopHeader;
    if (!_program.Build(*_gl, header, GlShaders::VertexBody, GlShaders::FragmentBody, error)) return false;
    _uModelViewProjection = _program.UniformLocation("uModelViewProjection");
    _uNormalMatrix = _program.UniformLocation("uNormalMatrix");
    _uColor = _program.UniformLocation("uColor");
    _uToLight = _program.UniformLocation("uToLight");
    _uLight = _program.UniformLocation("uLight");
    _uAmbient = _program.UniformLocation("uAmbient");

    return _ui.Init(header, error);
}

void GlRenderer::BuildMeshes()
{
    // All primitives, at every detail, share one buffer and one vertex layout; an item draws its
    // range.
    std::vector<MeshVertex> vertices;
    for (MeshKind kind : {MeshKind::Box, MeshKind::Cylinder, MeshKind::Plane, MeshKind::Sphere}) {
        for (MeshDetail detail : {MeshDetail::Full, MeshDetail::Low}) {
            const std::vector<MeshVertex> mesh = PrimitiveMesh::Build(kind, detail);
            _meshes[MeshIndex(kind, detail)] = {static_cast<int>(vertices.size()), static_cast<int>(mesh.size()),
                                                PrimitiveMesh::TailTops(mesh)};
            vertices.insert(vertices.end(), mesh.begin(), mesh.end());
        }
    }
    _gl->GenVertexArrays(1, &_vao);
    _gl->BindVertexArray(_vao);
    _gl->GenBuffers(1, &_vbo);
    _gl->BindBuffer(GL_ARRAY_BUFFER, _vbo);
    _gl->BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)), vertices.data(),
                   GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    _gl->EnableVertexAttribArray(0);
    _gl->VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    _gl->EnableVertexAttribArray(1);
    _gl->VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    _gl->BindVertexArray(0);
}

GlRenderer::~GlRenderer()
{
    if (_vao) _gl->DeleteVertexArrays(1, &_vao);
    if (_vbo) _gl->DeleteBuffers(1, &_vbo);
}

Vector2Int GlRenderer::DrawableSize() const
{
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    return {w, h};
}

void GlRenderer::Render(const FrameDrawData& frame)
{
    _frameSize = DrawableSize();
    _fromPicture = false;
    // The same 3D picture as the one kept: only the UI is drawn again.
    if (_picture.Holds(_frameSize) && _coverage.SameScene(frame, _pictureScene, _frameSize)) {
        _picture.CopyToWindow();
        _fromPicture = true;
        _staticLayer.Idle();
        SetFrameState();
        FinishFrame(frame);
        return;
    }
    _picture.Idle();
    const StaticLayerAction layer = BeginStaticLayer(frame);
    SetFrameState();
    _gl->DepthMask(GL_TRUE);
    _gl->ClearColor(frame.clearColor.r, frame.clearColor.g, frame.clearColor.b, 1.0f);
    _gl->ClearDepthf(1.0f);
    // A frame that reuses the static layer takes both buffers from it.
    if (layer != StaticLayerAction::Reuse) _gl->Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    _gl->Enable(GL_DEPTH_TEST);
    _gl->DepthFunc(GL_LESS);
    _gl->Enable(GL_CULL_FACE);
    _gl->CullFace(GL_BACK);
    // Opaque items replace what they cover: blending them would only cost a read of every pixel.
    _gl->Disable(GL_BLEND);

    _gl->UseProgram(_program.id());
    _gl->BindVertexArray(_vao);
    const float lightLength = glm::length(frame.lightDirection);
    const Vector3 toLight = lightLength > 1e-6f ? -frame.lightDirection / lightLength : Vector3(0, 1, 0);
    const Vector3 light = Rgb(frame.lightColor) * frame.lightIntensity;
    const Vector3 ambient = Rgb(frame.ambient);
    _gl->Uniform3fv(_uToLight, 1, glm::value_ptr(toLight));
    _gl->Uniform3fv(_uLight, 1, glm::value_ptr(light));
    _gl->Uniform3fv(_uAmbient, 1, glm::value_ptr(ambient));

    const Matrix4 viewProjection = frame.projection * frame.view;
    // Only an eye above an item's hiddenBelow may leave out what lies under it, and only a
    // perspective projection has an eye.
    _eyeHeight = frame.projection[3][3] == 0.0f ? glm::inverse(frame.view)[3].y : -std::numeric_limits<float>::infinity();
    _queue.Build(frame, static_cast<float>(_frameSize.y));
    _state = {};
    const bool fromLayer = ComposeStaticLayer(frame, layer, viewProjection);
    // Over the layer, what lies wholly behind its depth would draw nothing.
    const auto drawn = [&](std::uint32_t item) { return !fromLayer || !_hiddenByLayer[item]; };
    for (const QueuedDraw& d : _queue.opaque())
        if ((!fromLayer || !_layerPlan.Cached(d.item)) && drawn(d.item)) Draw(frame.items[d.item], d.detail, viewProjection);
    if (!_queue.translucent().empty()) {
        _gl->Enable(GL_BLEND);
        _gl->DepthMask(GL_FALSE);
        for (const QueuedDraw& d : _queue.translucent())
            if (drawn(d.item)) Draw(frame.items[d.item], d.detail, viewProjection);
        _gl->DepthMask(GL_TRUE);
    }
    _gl->BindVertexArray(0);
    KeepPictureOfStillScene(frame);
    FinishFrame(frame);
}

void GlRenderer::SetFrameState()
{
    _gl->Viewport(0, 0, _frameSize.x, _frameSize.y);
    // The window is opaque: clear alpha to 1 and keep it there (see the blend), so a screenshot
    // of a translucent item or label is not itself see-through.
    _gl->ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    _gl->BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    _gl->Disable(GL_SCISSOR_TEST);
}

void GlRenderer::KeepPictureOfStillScene(const FrameDrawData& frame)
{
    // A scene that has stood still for a few frames is likely to stay so while the UI moves;
    // one that changes now and then would cost a copy each time. A scene of no items is only
    // the clear colour, which a clear gives as cheaply as a copy.
    _sceneStillFrames = _coverage.SameScene(frame, _lastScene, _frameSize) ? _sceneStillFrames + 1 : 0;
    _lastScene.TakeScene(frame);
    if (_sceneStillFrames == PictureAfterStillFrames && !frame.items.empty() && _picture.usable() &&
        _picture.TakeFromWindow(_frameSize))
        _pictureScene.TakeScene(frame);
}

void GlRenderer::FinishFrame(const FrameDrawData& frame)
{
    // The UI blends over the scene.
    _gl->Enable(GL_BLEND);
    _ui.Draw(frame.uiItems, _frameSize);
    _gl->BindVertexArray(0);

    // An overlay that fails half way may have drawn something.
    _overlayDrew = static_cast<bool>(_overlay);
    if (_overlay) SafeCall("render overlay", [this] { _overlayDrew = _overlay(); });
    CheckErrors();
    _frameReady = true;
}

StaticLayerAction GlRenderer::BeginStaticLayer(const FrameDrawData& frame)
{
    // Asked before anything is drawn: a rebuild clears and draws into the layer, not the window.
    if (!_staticLayer.usable()) return StaticLayerAction::DrawAll;
    StaticLayerAction action = _layerPlan.Plan(frame, _frameSize);
    if ((action == StaticLayerAction::Reuse && !_staticLayer.Holds(_frameSize)) ||
        (action == StaticLayerAction::Rebuild && !_staticLayer.BeginRebuild(_frameSize))) {
        _layerPlan.Forget();
        action = StaticLayerAction::DrawAll;
    }
    if (action == StaticLayerAction::DrawAll) {
        _staticLayer.Idle();
        _coverage.Clear();
    }
    return action;
}

bool GlRenderer::ComposeStaticLayer(const FrameDrawData& frame, StaticLayerAction action, const Matrix4& viewProjection)
{
    if (action == StaticLayerAction::DrawAll) return false;
    if (action == StaticLayerAction::Rebuild) {
        for (const QueuedDraw& d : _queue.opaque())
            if (_layerPlan.Cached(d.item)) Draw(frame.items[d.item], d.detail, viewProjection);
        TakeCoverage(frame);
    }
    // Depth is read only under what is drawn over the layer, and a live item that lies wholly
    // behind the layer's depth is not drawn at all (the sea under the garage floor).
    _hiddenByLayer.assign(frame.items.size(), false);
    _layerDepth.Reset(_frameSize, viewProjection);
    const auto live = [&](std::uint32_t item) {
        _hiddenByLayer[item] = _coverage.Hides(frame.items[item]);
        if (!_hiddenByLayer[item]) _layerDepth.Add(frame.items[item]);
    };
    for (const QueuedDraw& d : _queue.opaque())
        if (!_layerPlan.Cached(d.item)) live(d.item);
    for (const QueuedDraw& d : _queue.translucent()) live(d.item);
    if (_staticLayer.CopyToWindow(_layerDepth)) return true;
    // The window holds nothing usable: this frame is drawn whole, as every later one.
    _layerPlan.Forget();
    _coverage.Clear();
    _gl->Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return false;
}

void GlRenderer::TakeCoverage(const FrameDrawData& frame)
{
    // Read once per rebuild, which are rare: the copy waits for the layer to be drawn.
    std::vector<float> depth;
    if (!_staticLayer.ReadDepth(depth)) {
        _coverage.Clear();
        return;
    }
    std::vector<bool> inLayer(frame.items.size());
    for (std::size_t i = 0; i < inLayer.size(); ++i) inLayer[i] = _layerPlan.Cached(i);
    _coverage.Build(std::move(depth), _frameSize, frame, std::move(inLayer));
}

bool GlRenderer::WouldLookTheSame(const FrameDrawData& next, const FrameDrawData& presented) const
{
    return _coverage.SamePicture(next, presented, DrawableSize());
}

std::size_t GlRenderer::MeshIndex(MeshKind kind, MeshDetail detail)
{
    return static_cast<std::size_t>(kind) * MeshDetailCount + static_cast<std::size_t>(detail);
}

void GlRenderer::Draw(const bc::DrawItem& item, MeshDetail detail, const Matrix4& viewProjection)
{
    if (item.color.a <= 0.0f) return;
    const std::size_t index = MeshIndex(item.mesh, detail);
    if (index >= _meshes.size()) return;
    const glm::mat3 linear(item.model);
    const float det = glm::determinant(linear);
    // A flattened item has no visible area and no usable normals.
    if (!std::isfinite(det) || std::abs(det) < 1e-12f) return;
    // A mirroring model matrix (a negative scale) reverses the winding of every triangle; flip
    // what counts as front so the item is not drawn inside out. Like the colour below, set only
    // when it differs from the item before: neighbours often share both.
    const bool mirrored = det < 0;
    if (!_state.valid || mirrored != _state.mirrored) _gl->FrontFace(mirrored ? GL_CCW : GL_CW);
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
    const Matrix4 mvp = viewProjection * item.model;
    _gl->UniformMatrix4fv(_uModelViewProjection, 1, GL_FALSE, glm::value_ptr(mvp));
    _gl->UniformMatrix3fv(_uNormalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    const Color color{item.color.r, item.color.g, item.color.b, std::min(item.color.a, 1.0f)};
    if (!_state.valid || !(color == _state.color)) {
        const float rgba[4] = {color.r, color.g, color.b, color.a};
        _gl->Uniform4fv(_uColor, 1, rgba);
    }
    _state = {true, mirrored, color};
    const MeshRange& range = _meshes[index];
    const int count = VerticesToDraw(item, range);
    if (count > 0) _gl->DrawArrays(GL_TRIANGLES, range.first, count);
}

int GlRenderer::VerticesToDraw(const DrawItem& item, const MeshRange& range) const
{
    // A piece sunk below a surface the eye is above, such as a hill in the sea: without the
    // triangles wholly under the surface, which the depth test would reject pixel by pixel
    // (a software rasteriser has no coarser test). Only where local y still points up, so the
    // mesh's top-down order holds; a tilt lifts a point of a unit primitive by at most half
    // the tilted axes' rise.
    const Matrix4& m = item.model;
    if (!(_eyeHeight > item.hiddenBelow) || !(m[1].y > 0.0f) || !std::isfinite(item.hiddenBelow)) return range.count;
    const float lift = 0.5f * (std::abs(m[0].y) + std::abs(m[2].y));
    const float localY = (item.hiddenBelow - m[3].y - lift) / m[1].y;
    if (!std::isfinite(localY)) return range.count;
    return PrimitiveMesh::VerticesReaching(range.tailTops, localY);
}

void GlRenderer::Present()
{
    SDL_GL_SwapWindow(_window);
    _frameReady = false;
    _presentedStands = !_overlayDrew;
}

void GlRenderer::FrameLeftOut()
{
    // Pictures kept for frames that are no longer drawn are memory held for nothing.
    _staticLayer.Idle();
    _picture.Idle();
}

bool GlRenderer::ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height)
{
    if (!_frameReady || _frameSize.x <= 0 || _frameSize.y <= 0) return false;
    width = _frameSize.x;
    height = _frameSize.y;
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    rgba.resize(row * static_cast<std::size_t>(height));
    _gl->PixelStorei(GL_PACK_ALIGNMENT, 1);
    _gl->ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL's rows run bottom-up; callers want the top row first.
    std::vector<std::uint8_t> swap(row);
    for (int y = 0; y < height / 2; ++y) {
        std::uint8_t* top = rgba.data() + static_cast<std::size_t>(y) * row;
        std::uint8_t* bottom = rgba.data() + static_cast<std::size_t>(height - 1 - y) * row;
        std::memcpy(swap.data(), top, row);
        std::memcpy(top, bottom, row);
        std::memcpy(bottom, swap.data(), row);
    }
    return true;
}

void GlRenderer::CheckErrors()
{
    // A GL error is a bug of ours, not of the player: log the first few, never flood the log.
    // Bounded: a lost context may report the same error on every call.
    for (int i = 0; i < 16; ++i) {
        const GLenum e = _gl->GetError();
        if (e == GL_NO_ERROR) break;
        if (_errorsLogged < 8) Log::Error("OpenGL error 0x{:04x}", static_cast<unsigned>(e));
        ++_errorsLogged;
    }
}

}  // namespace bc
