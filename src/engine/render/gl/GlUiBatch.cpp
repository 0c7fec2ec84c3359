#include "engine/render/gl/GlUiBatch.h"

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/GlShaders.h"
#include "engine/ui/FontAtlas.h"

namespace bc {

GlUiBatch::~GlUiBatch()
{
    if (_atlasTexture) _gl.DeleteTextures(1, &_atlasTexture);
    if (_vao) _gl.DeleteVertexArrays(1, &_vao);
    if (_vbo) _gl.DeleteBuffers(1, &_vbo);
}

bool GlUiBatch::Init(const char* header, std::string& error)
{
    const char* fragmentBodies[] = {GlShaders::FragmentBody, GlShaders::UiRoundedRectFragmentBody,
                                    GlShaders::UiEllipseFragmentBody, GlShaders::UiGlyphFragmentBody};
    static_assert(std::size(fragmentBodies) == std::tuple_size_v<decltype(_programs)>);
    for (std::size_t kind = 0; kind < _programs.size(); ++kind) {
        ShapeProgram& p = _programs[kind];
        if (!p.program.Build(_gl, header, GlShaders::UiVertexBody, fragmentBodies[kind], error)) return false;
        p.uScreen = p.program.UniformLocation("uScreen");
    }
    ShapeProgram& glyphs = _programs[static_cast<std::size_t>(UiShape::Glyph)];
    _gl.UseProgram(glyphs.program.id());
    _gl.Uniform1i(glyphs.program.UniformLocation("uAtlas"), 0);
    _gl.UseProgram(0);

    // Refilled every frame; one layout for every shape, each program reads what it needs.
    _gl.GenVertexArrays(1, &_vao);
    _gl.BindVertexArray(_vao);
    _gl.GenBuffers(1, &_vbo);
    _gl.BindBuffer(GL_ARRAY_BUFFER, _vbo);
    const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    const struct {
        GLuint index;
        GLint size;
        std::size_t offset;
    } attributes[] = {{0, 2, offsetof(UiVertex, x)}, {1, 2, offsetof(UiVertex, u)}, {2, 4, offsetof(UiVertex, r)}, {3, 3, offsetof(UiVertex, halfWidth)}};
    for (const auto& a : attributes) {
        _gl.EnableVertexAttribArray(a.index);
        _gl.VertexAttribPointer(a.index, a.size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(a.offset));
    }
    _gl.BindVertexArray(0);
    return true;
}

void GlUiBatch::Draw(const std::vector<UiDrawItem>& items, Vector2Int frameSize)
{
    if (items.empty() || frameSize.x <= 0 || frameSize.y <= 0) return;
    _batch.Build(items);
    if (_batch.empty()) return;
    if (_batch.hasGlyphs() && !_atlasTried) UploadAtlas();

    _gl.Disable(GL_DEPTH_TEST);
    _gl.Disable(GL_CULL_FACE);
    _gl.ActiveTexture(GL_TEXTURE0);
    _gl.BindTexture(GL_TEXTURE_2D, _atlasTexture);
    _gl.BindVertexArray(_vao);
    _gl.BindBuffer(GL_ARRAY_BUFFER, _vbo);
    // A fresh store every frame lets the driver hand over a new buffer instead of waiting for
    // the GPU to finish reading last frame's.
    const std::vector<UiVertex>& vertices = _batch.vertices();
    _gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(UiVertex)), vertices.data(),
                   GL_STREAM_DRAW);
    const auto screenWidth = static_cast<float>(frameSize.x), screenHeight = static_cast<float>(frameSize.y);
    std::size_t current = _programs.size();
    for (const UiRun& run : _batch.runs()) {
        const auto kind = static_cast<std::size_t>(run.shape);
        if (kind >= _programs.size()) continue;
        if (kind != current) {
            _gl.UseProgram(_programs[kind].program.id());
            _gl.Uniform2f(_programs[kind].uScreen, screenWidth, screenHeight);
            current = kind;
        }
        _gl.DrawArrays(GL_TRIANGLES, run.first, run.count);
    }
    _gl.BindTexture(GL_TEXTURE_2D, 0);
    _gl.BindVertexArray(0);
}

void GlUiBatch::UploadAtlas()
{
    // Once per renderer, on the first frame that shows text; a font that did not load leaves
    // texture 0 bound, but then no glyph reaches the draw data either.
    _atlasTried = true;
    const FontAtlas& atlas = FontAtlas::Default();
    if (!atlas.loaded()) return;
    // The texture becomes the only copy of the bitmap.
    const std::vector<std::uint8_t> pixels = FontAtlas::TakeDefaultPixels();
    _gl.GenTextures(1, &_atlasTexture);
    _gl.BindTexture(GL_TEXTURE_2D, _atlasTexture);
    _gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    _gl.TexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.width(), atlas.height(), 0, GL_RED, GL_UNSIGNED_BYTE, pixels.data());
    _gl.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Mipmaps keep small labels from shimmering; two levels (a quarter of the bake size) is
    // as far as the glyph padding keeps neighbours apart.
    _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 2);
    _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    _gl.GenerateMipmap(GL_TEXTURE_2D);
}

}  // namespace bc
