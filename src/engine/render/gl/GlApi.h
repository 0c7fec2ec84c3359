/*
 * Keeps the GL functions as two macro lists from which both the table and its loading code are
 * generated. Each list takes the name of another macro and applies it to every entry: `GlApi`
 * passes one that declares a pointer member, and `Load` passes one that looks the function up and
 * notes it if absent. An entry added to a list is therefore declared and loaded with no further
 * edit, and it also becomes required, since `Load` fails when one lookup finds nothing. The order
 * of use is to make a context current, call `Load`, and call through the members only after it
 * returned true.
 */
#pragma once
// The OpenGL entry points the renderer uses, loaded at run time through SDL_GL_GetProcAddress.
// Only the GLES 3.0 subset of desktop GL 3.3 is listed, so the same table works on a desktop
// core context, on GLES/EGL and on SDL's offscreen driver; nothing links against libGL.
#include <SDL_opengl.h>

#include <string>

namespace bc {

// X(return type, name, parameter list). The member is the GL name without its `gl` prefix.
#define BC_GL_FUNCTIONS(X)                                                                          \
    X(const GLubyte*, GetString, (GLenum name))                                                     \
    X(GLenum, GetError, (void))                                                                     \
    X(void, Viewport, (GLint x, GLint y, GLsizei width, GLsizei height))                            \
    X(void, ClearColor, (GLfloat r, GLfloat g, GLfloat b, GLfloat a))                               \
    X(void, ClearDepthf, (GLfloat depth))                                                           \
    X(void, Clear, (GLbitfield mask))                                                               \
    X(void, Enable, (GLenum cap))                                                                   \
    X(void, Disable, (GLenum cap))                                                                  \
    X(void, BlendFuncSeparate, (GLenum srcRgb, GLenum dstRgb, GLenum srcAlpha, GLenum dstAlpha))    \
    X(void, DepthFunc, (GLenum func))                                                               \
    X(void, DepthMask, (GLboolean flag))                                                            \
    X(void, ColorMask, (GLboolean r, GLboolean g, GLboolean b, GLboolean a))                        \
    X(void, CullFace, (GLenum mode))                                                                \
    X(void, FrontFace, (GLenum mode))                                                               \
    X(GLuint, CreateShader, (GLenum type))                                                          \
    X(void, ShaderSource, (GLuint shader, GLsizei count, const GLchar* const* text, const GLint* length)) \
    X(void, CompileShader, (GLuint shader))                                                         \
    X(void, GetShaderiv, (GLuint shader, GLenum name, GLint* value))                                \
    X(void, GetShaderInfoLog, (GLuint shader, GLsizei size, GLsizei* length, GLchar* log))          \
    X(void, DeleteShader, (GLuint shader))                                                          \
    X(GLuint, CreateProgram, (void))                                                                \
    X(void, AttachShader, (GLuint program, GLuint shader))                                          \
    X(void, LinkProgram, (GLuint program))                                                          \
    X(void, GetProgramiv, (GLuint program, GLenum name, GLint* value))                              \
    X(void, GetProgramInfoLog, (GLuint program, GLsizei size, GLsizei* length, GLchar* log))        \
    X(void, DeleteProgram, (GLuint program))                                                        \
    X(void, UseProgram, (GLuint program))                                                           \
    X(GLint, GetUniformLocation, (GLuint program, const GLchar* name))                              \
    X(void, Uniform3fv, (GLint location, GLsizei count, const GLfloat* value))                      \
    X(void, Uniform4fv, (GLint location, GLsizei count, const GLfloat* value))                      \
    X(void, UniformMatrix3fv, (GLint location, GLsizei count, GLboolean transpose, const GLfloat* value)) \
    X(void, UniformMatrix4fv, (GLint location, GLsizei count, GLboolean transpose, const GLfloat* value)) \
    X(void, GenBuffers, (GLsizei n, GLuint * buffers))                                              \
    X(void, DeleteBuffers, (GLsizei n, const GLuint* buffers))                                      \
    X(void, BindBuffer, (GLenum target, GLuint buffer))                                             \
    X(void, BufferData, (GLenum target, GLsizeiptr size, const void* data, GLenum usage))           \
    X(void, GenVertexArrays, (GLsizei n, GLuint * arrays))                                          \
    X(void, DeleteVertexArrays, (GLsizei n, const GLuint* arrays))                                  \
    X(void, BindVertexArray, (GLuint array))                                                        \
    X(void, EnableVertexAttribArray, (GLuint index))                                                \
    X(void, VertexAttribPointer, (GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride, const void* offset)) \
    X(void, DrawArrays, (GLenum mode, GLint first, GLsizei count))                                  \
    X(void, PixelStorei, (GLenum name, GLint value))                                                \
    X(void, Uniform1i, (GLint location, GLint value))                                               \
    X(void, Uniform2f, (GLint location, GLfloat x, GLfloat y))                                      \
    X(void, GenTextures, (GLsizei n, GLuint * textures))                                            \
    X(void, DeleteTextures, (GLsizei n, const GLuint* textures))                                    \
    X(void, BindTexture, (GLenum target, GLuint texture))                                           \
    X(void, ActiveTexture, (GLenum unit))                                                           \
    X(void, TexParameteri, (GLenum target, GLenum name, GLint value))                               \
    X(void, TexImage2D, (GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height, GLint border, GLenum format, GLenum type, const void* pixels)) \
    X(void, GenerateMipmap, (GLenum target))                                                        \
    X(void, ReadPixels, (GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type, void* pixels))

// Offscreen framebuffers, for the static layer (GlStaticLayer). Kept in a list of their own so
// the table above reads as what every frame draws with.
#define BC_GL_FRAMEBUFFER_FUNCTIONS(X)                                                              \
    X(void, GetIntegerv, (GLenum name, GLint* value))                                               \
    X(void, GenFramebuffers, (GLsizei n, GLuint * framebuffers))                                    \
    X(void, DeleteFramebuffers, (GLsizei n, const GLuint* framebuffers))                            \
    X(void, BindFramebuffer, (GLenum target, GLuint framebuffer))                                   \
    X(GLenum, CheckFramebufferStatus, (GLenum target))                                              \
    X(void, GetFramebufferAttachmentParameteriv, (GLenum target, GLenum attachment, GLenum name, GLint* value)) \
    X(void, GenRenderbuffers, (GLsizei n, GLuint * renderbuffers))                                  \
    X(void, DeleteRenderbuffers, (GLsizei n, const GLuint* renderbuffers))                          \
    X(void, BindRenderbuffer, (GLenum target, GLuint renderbuffer))                                 \
    X(void, RenderbufferStorage, (GLenum target, GLenum internalFormat, GLsizei width, GLsizei height)) \
    X(void, FramebufferRenderbuffer, (GLenum target, GLenum attachment, GLenum renderbufferTarget, GLuint renderbuffer)) \
    X(void, BlitFramebuffer, (GLint srcX0, GLint srcY0, GLint srcX1, GLint srcY1, GLint dstX0, GLint dstY0, GLint dstX1, GLint dstY1, GLbitfield mask, GLenum filter))

// A plain table of function pointers that owns no GL object and has nothing to release. The
// members start as null, so a call made before `Load` goes through a null pointer. `Load` does not
// stop at the first missing name: it assigns every member and leaves null those that were not
// found, so after a failure the table is only partly filled. On some platforms the pointers belong
// to the context that was current when they were looked up, so a table should be loaded again for
// a new context.
struct GlApi {
// Turns one entry into one member: X(GLenum, GetError, (void)) becomes a pointer named GetError,
// taking nothing, returning GLenum and starting as null. The parameter list carries its own
// parentheses so that its commas do not split the macro's arguments. APIENTRY is the calling
// convention of the GL library and must match the cast in `Load`. The compiler checks calls
// against the signature in the list, but nothing checks that signature against the driver: a wrong
// type there still compiles and passes bad arguments at run time.
#define BC_GL_MEMBER(ret, name, params) ret(APIENTRY* name) params = nullptr;
    // The lists have no separators of their own; the semicolon comes from the macro passed in.
    // That macro is looked up where the list is used, so it has to be defined before this line and
    // can be undefined right after. Both lists expand into the same struct, so a caller sees one
    // flat table, and a name entered twice is a duplicate member that does not compile. The list
    // macros themselves stay defined past the end of the header, because `Load` expands them
    // again.
    BC_GL_FUNCTIONS(BC_GL_MEMBER)
    BC_GL_FRAMEBUFFER_FUNCTIONS(BC_GL_MEMBER)
#undef BC_GL_MEMBER

    // Needs a current context. False, naming every entry point that is missing, when the
    // driver lacks one; the table is then unusable.
    bool Load(std::string& error);
};

}  // namespace bc
