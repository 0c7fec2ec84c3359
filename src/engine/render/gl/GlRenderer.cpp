#include "engine/render/gl/GlRenderer.h"

#include <SDL_video.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include "engine/core/Log.h"
#include "engine/core/SafeCall.h"
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/PrimitiveMesh.h"

namespace bc {
namespace {

// One body for both dialects; only the header differs. Desktop drivers other than Mesa do not
// all take `300 es` on a core context, so the header follows the context.
constexpr const char* DesktopHeader = "#version 330 core\n";
constexpr const char* EsHeader = "#version 300 es\nprecision highp float;\n";

constexpr const char* VertexBody = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModelViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
void main()
{
    vNormal = uNormalMatrix * aNormal;
    gl_Position = uModelViewProjection * vec4(aPosition, 1.0);
}
)";

constexpr const char* FragmentBody = R"(
in vec3 vNormal;
uniform vec4 uColor;
uniform vec3 uToLight;
uniform vec3 uLight;
uniform vec3 uAmbient;
out vec4 fragColor;
void main()
{
    float diffuse = max(dot(normalize(vNormal), uToLight), 0.0);
    fragColor = vec4(uColor.rgb * (uAmbient + uLight * diffuse), uColor.a);
}
)";

bool Compile(const GlApi& gl, GLenum type, const char* header, const char* body, GLuint& shader, std::string& error)
{
    shader = gl.CreateShader(type);
    const GLchar* sources[] = {header, body};
    gl.ShaderSource(shader, 2, sources, nullptr);
    gl.CompileShader(shader);
    GLint ok = GL_FALSE;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return true;
    char log[1024] = {};
    gl.GetShaderInfoLog(shader, sizeof log, nullptr, log);
    error = fmt::format("{} shader does not compile: {}", type == GL_VERTEX_SHADER ? "vertex" : "fragment", log);
    gl.DeleteShader(shader);
    shader = 0;
    return false;
}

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
    _description = fmt::format("{} on {}", text(GL_VERSION), text(GL_RENDERER));
    if (!BuildProgram(error)) return false;
    BuildMeshes();
    CheckErrors();
    return true;
}

bool GlRenderer::BuildProgram(std::string& error)
{
    const char* header = _gles ? EsHeader : DesktopHeader;
    GLuint vs = 0, fs = 0;
    if (!Compile(*_gl, GL_VERTEX_SHADER, header, VertexBody, vs, error)) return false;
    if (!Compile(*_gl, GL_FRAGMENT_SHADER, header, FragmentBody, fs, error)) {
        _gl->DeleteShader(vs);
        return false;
    }
    _program = _gl->CreateProgram();
    _gl->AttachShader(_program, vs);
    _gl->AttachShader(_program, fs);
    _gl->LinkProgram(_program);
    // The program keeps the compiled code; the shader objects go once it is linked.
    _gl->DeleteShader(vs);
    _gl->DeleteShader(fs);
    GLint ok = GL_FALSE;
    _gl->GetProgramiv(_program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[1024] = {};
        _gl->GetProgramInfoLog(_program, sizeof log, nullptr, log);
        error = fmt::format("shader program does not link: {}", log);
        return false;
    }
    _uModelViewProjection = _gl->GetUniformLocation(_program, "uModelViewProjection");
    _uNormalMatrix = _gl->GetUniformLocation(_program, "uNormalMatrix");
    _uColor = _gl->GetUniformLocation(_program, "uColor");
    _uToLight = _gl->GetUniformLocation(_program, "uToLight");
    _uLight = _gl->GetUniformLocation(_program, "uLight");
    _uAmbient = _gl->GetUniformLocation(_program, "uAmbient");
    return true;
}

void GlRenderer::BuildMeshes()
{
    // All four primitives share one buffer and one vertex layout; an item draws its range.
    std::vector<MeshVertex> vertices;
    for (MeshKind kind : {MeshKind::Box, MeshKind::Cylinder, MeshKind::Plane, MeshKind::Sphere}) {
        const std::vector<MeshVertex> mesh = PrimitiveMesh::Build(kind);
        _meshes[static_cast<std::size_t>(kind)] = {static_cast<int>(vertices.size()), static_cast<int>(mesh.size())};
        vertices.insert(vertices.end(), mesh.begin(), mesh.end());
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
    if (_program) _gl->DeleteProgram(_program);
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
    _gl->Viewport(0, 0, _frameSize.x, _frameSize.y);
    // The window is opaque: clear alpha to 1 and keep it there (see the blend below), so a
    // screenshot of a translucent item is not itself see-through.
    _gl->ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    _gl->DepthMask(GL_TRUE);
    _gl->ClearColor(frame.clearColor.r, frame.clearColor.g, frame.clearColor.b, 1.0f);
    _gl->ClearDepthf(1.0f);
    _gl->Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    _gl->Enable(GL_DEPTH_TEST);
    _gl->DepthFunc(GL_LESS);
    _gl->Enable(GL_CULL_FACE);
    _gl->CullFace(GL_BACK);
    _gl->Enable(GL_BLEND);
    _gl->BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    _gl->Disable(GL_SCISSOR_TEST);

    _gl->UseProgram(_program);
    _gl->BindVertexArray(_vao);
    const float lightLength = glm::length(frame.lightDirection);
    const Vector3 toLight = lightLength > 1e-6f ? -frame.lightDirection / lightLength : Vector3(0, 1, 0);
    const Vector3 light = Rgb(frame.lightColor) * frame.lightIntensity;
    const Vector3 ambient = Rgb(frame.ambient);
    _gl->Uniform3fv(_uToLight, 1, glm::value_ptr(toLight));
    _gl->Uniform3fv(_uLight, 1, glm::value_ptr(light));
    _gl->Uniform3fv(_uAmbient, 1, glm::value_ptr(ambient));

    const Matrix4 viewProjection = frame.projection * frame.view;
    _translucent.clear();
    _depths.resize(frame.items.size());
    for (std::size_t i = 0; i < frame.items.size(); ++i) {
        const bc::DrawItem& item = frame.items[i];
        if (item.color.a < 1.0f) {
            // +z is forward in view space, so a larger z is farther away.
            _depths[i] = (frame.view * item.model)[3].z;
            _translucent.push_back(i);
        } else {
            Draw(item, viewProjection);
        }
    }
    if (!_translucent.empty()) {
        std::stable_sort(_translucent.begin(), _translucent.end(),
                         [this](std::size_t a, std::size_t b) { return _depths[a] > _depths[b]; });
        _gl->DepthMask(GL_FALSE);
        for (std::size_t i : _translucent) Draw(frame.items[i], viewProjection);
        _gl->DepthMask(GL_TRUE);
    }
    DrawUi(frame);
    _gl->BindVertexArray(0);

    if (_overlay) SafeCall("render overlay", _overlay);
    CheckErrors();
    _frameReady = true;
}

void GlRenderer::DrawUi(const FrameDrawData& frame)
{
    if (frame.uiItems.empty()) return;
    // Flat quads over the scene in list order: no depth, no culling, and all light ambient so
    // the colour arrives as given. The unit plane lies in x-z; its z axis becomes screen y.
    _gl->Disable(GL_DEPTH_TEST);
    _gl->Disable(GL_CULL_FACE);
    const Vector3 noLight(0.0f), fullAmbient(1.0f);
    _gl->Uniform3fv(_uLight, 1, glm::value_ptr(noLight));
    _gl->Uniform3fv(_uAmbient, 1, glm::value_ptr(fullAmbient));
    const Matrix4 pixels = glm::ortho(0.0f, static_cast<float>(_frameSize.x), 0.0f, static_cast<float>(_frameSize.y), -1.0f, 1.0f);
    for (const UiDrawItem& ui : frame.uiItems) {
        const float width = ui.size.x * std::clamp(ui.fill, 0.0f, 1.0f);
        DrawItem quad;
        quad.mesh = MeshKind::Plane;
        quad.color = ui.color;
        quad.model = Matrix4(Vector4(width, 0, 0, 0), Vector4(0, 0, 1, 0), Vector4(0, ui.size.y, 0, 0),
                             Vector4(ui.min.x + width * 0.5f, ui.min.y + ui.size.y * 0.5f, 0, 1));
        Draw(quad, pixels);
    }
}

void GlRenderer::Draw(const bc::DrawItem& item, const Matrix4& viewProjection)
{
    if (item.color.a <= 0.0f) return;
    const auto index = static_cast<std::size_t>(item.mesh);
    if (index >= _meshes.size()) return;
    const glm::mat3 linear(item.model);
    const float det = glm::determinant(linear);
    // A flattened item has no visible area and no usable normals.
    if (!std::isfinite(det) || std::abs(det) < 1e-12f) return;
    // A mirroring model matrix (a negative scale) reverses the winding of every triangle; flip
    // what counts as front so the item is not drawn inside out.
    _gl->FrontFace(det > 0 ? GL_CW : GL_CCW);
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
    const Matrix4 mvp = viewProjection * item.model;
    _gl->UniformMatrix4fv(_uModelViewProjection, 1, GL_FALSE, glm::value_ptr(mvp));
    _gl->UniformMatrix3fv(_uNormalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    const float color[4] = {item.color.r, item.color.g, item.color.b, std::min(item.color.a, 1.0f)};
    _gl->Uniform4fv(_uColor, 1, color);
    const MeshRange& range = _meshes[index];
    _gl->DrawArrays(GL_TRIANGLES, range.first, range.count);
}

void GlRenderer::Present()
{
    SDL_GL_SwapWindow(_window);
    _frameReady = false;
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
