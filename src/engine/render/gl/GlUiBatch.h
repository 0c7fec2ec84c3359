#pragma once
// The screen-space UI of a frame through GL: over the scene in list order, without depth or
// culling, blended. One buffer holds the frame's quads (UiBatch); each run of one shape draws
// with that shape's own program, so no pixel pays for another shape's maths.
#include <array>
#include <string>
#include <vector>

#include "engine/render/FrameDrawData.h"
#include "engine/render/UiBatch.h"
#include "engine/render/gl/GlProgram.h"

namespace bc {

struct GlApi;

class GlUiBatch {
public:
    // Needs the context current and `gl` alive for this object's whole life.
    explicit GlUiBatch(const GlApi& gl) : _gl(gl) {}
    ~GlUiBatch();
    GlUiBatch(const GlUiBatch&) = delete;
    GlUiBatch& operator=(const GlUiBatch&) = delete;

    // Builds the programs (`header` picks the dialect) and the buffer; false with the
    // driver's message when a shader does not build.
    bool Init(const char* header, std::string& error);
    // Draws `items` over whatever the frame holds. Expects blending on and the frame's
    // viewport set; leaves depth testing and face culling off and no vertex array bound.
    void Draw(const std::vector<UiDrawItem>& items, Vector2Int frameSize);

private:
    struct ShapeProgram {
        GlProgram program;
        int uScreen = -1;
    };
    void UploadAtlas();

    const GlApi& _gl;
    // Indexed by UiShape. Declared after _gl, which they delete themselves through.
    std::array<ShapeProgram, 4> _programs;
    unsigned _vbo = 0, _vao = 0, _atlasTexture = 0;
    bool _atlasTried = false;  // the atlas texture is made on the first frame with text
    UiBatch _batch;            // reused every frame
};

}  // namespace bc
