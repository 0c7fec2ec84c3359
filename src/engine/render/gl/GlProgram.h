#pragma once
// One GLSL program, owned: deleted with this object. It is built from a header and the two
// stages' bodies (GlShaders.h); the driver's log comes back as the message of a failed build.
#include <string>

namespace bc {

struct GlApi;

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles both stages with `header` in front of their bodies and links them; the shader
    // objects go once the program is linked. False with a message naming the stage that does
    // not compile, or saying the program does not link, followed by the driver's log. Needs
    // the context current and `gl` alive for this object's whole life; built once.
    bool Build(const GlApi& gl, const char* header, const char* vertexBody, const char* fragmentBody,
               std::string& error);
    // -1 when the linked program has no active uniform by that name.
    int UniformLocation(const char* name) const;
    // The GL name of the program; 0 until both stages compiled.
    unsigned id() const { return _id; }

private:
    const GlApi* _gl = nullptr;
    unsigned _id = 0;
};

}  // namespace bc
