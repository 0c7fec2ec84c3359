/*
 * Turns a shared header and two stage bodies into a linked GL program. Build compiles each stage
 * through Compile, links them and keeps the result in _id; UniformLocation goes through the _gl
 * pointer that Build stores, so it must not be called before Build.
 */
#include "engine/render/gl/GlProgram.h"

#include <fmt/core.h>

#include "engine/render/gl/GlApi.h"

namespace bc {
namespace {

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

}  // namespace

GlProgram::~GlProgram()
{
    // A non-zero _id means Build has run, so _gl is set here.
    if (_id) _gl->DeleteProgram(_id);
}

bool GlProgram::Build(const GlApi& gl, const char* header, const char* vertexBody, const char* fragmentBody,
                      std::string& error)
{
    _gl = &gl;
    GLuint vs = 0, fs = 0;
    if (!Compile(gl, GL_VERTEX_SHADER, header, vertexBody, vs, error)) return false;
    if (!Compile(gl, GL_FRAGMENT_SHADER, header, fragmentBody, fs, error)) {
        gl.DeleteShader(vs);
        return false;
    }
    _id = gl.CreateProgram();
    gl.AttachShader(_id, vs);
    gl.AttachShader(_id, fs);
    gl.LinkProgram(_id);
    // GL only flags an attached shader for deletion and frees it once the program is deleted, so
    // the program stays intact.
    gl.DeleteShader(vs);
    gl.DeleteShader(fs);
    GLint ok = GL_FALSE;
    gl.GetProgramiv(_id, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE) return true;
    char log[1024] = {};
    gl.GetProgramInfoLog(_id, sizeof log, nullptr, log);
    error = fmt::format("shader program does not link: {}", log);
    // _id keeps the unlinked program's name, so the destructor still deletes it.
    return false;
}

int GlProgram::UniformLocation(const char* name) const { return _gl->GetUniformLocation(_id, name); }

}  // namespace bc
