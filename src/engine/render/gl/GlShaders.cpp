#include "engine/render/gl/GlShaders.h"

namespace bc::GlShaders {

const char* const DesktopHeader = "#version 330 core\n";
const char* const EsHeader = "#version 300 es\nprecision highp float;\n";

// Every triangle of the primitives is flat (its three corners share one normal), so the light
// is worked out per corner and handed on unchanged: the same colour per pixel as lighting each
// pixel, for a fraction of the work on a software rasteriser, where shading is most of a frame.
const char* const VertexBody = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModelViewProjection;
uniform mat3 uNormalMatrix;
uniform vec4 uColor;
uniform vec3 uToLight;
uniform vec3 uLight;
uniform vec3 uAmbient;
flat out vec4 vColor;
void main()
{
    float diffuse = max(dot(normalize(uNormalMatrix * aNormal), uToLight), 0.0);
    vColor = vec4(uColor.rgb * (uAmbient + uLight * diffuse), uColor.a);
    gl_Position = uModelViewProjection * vec4(aPosition, 1.0);
}
)";

const char* const FragmentBody = R"(
flat in vec4 vColor;
out vec4 fragColor;
void main()
{
    fragColor = vColor;
}
)";

// Screen-space UI: one buffer in list order, drawn as runs of one shape each (UiBatch), each
// run with the fragment stage of its shape alone. aUv is the position relative to the full
// rect's centre in pixels for shapes (a partly filled rect still cuts its shape where the fill
// ends) and the atlas coordinate for glyphs; aShape = (half width, half height, corner radius).
// Colour and shape are the same at every corner of a quad: flat, they cost no interpolation.
const char* const UiVertexBody = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec3 aShape;
uniform vec2 uScreen;
out vec2 vUv;
flat out vec4 vColor;
flat out vec3 vShape;
void main()
{
    vUv = aUv;
    vColor = aColor;
    vShape = aShape;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Shapes come from a signed distance in pixels (negative inside); half a pixel either side of
// the outline is blended, which smooths the edge at any size without multisampling.
const char* const UiRoundedRectFragmentBody = R"(
in vec2 vUv;
flat in vec4 vColor;
flat in vec3 vShape;
out vec4 fragColor;
void main()
{
    vec2 halfSize = vShape.xy;
    float r = vShape.z;
    vec2 q = abs(vUv) - halfSize + vec2(r);
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
    fragColor = vec4(vColor.rgb, vColor.a * clamp(0.5 - d, 0.0, 1.0));
}
)";

// The ellipse's implicit function over its gradient: close to the true distance near the
// outline, which is the only place it matters.
const char* const UiEllipseFragmentBody = R"(
in vec2 vUv;
flat in vec4 vColor;
flat in vec3 vShape;
out vec4 fragColor;
void main()
{
    vec2 halfSize = vShape.xy;
    vec2 q = vUv / halfSize;
    float k = length(q);
    float slope = k > 1e-4 ? length(q / halfSize) / k : 1.0 / min(halfSize.x, halfSize.y);
    float d = (k - 1.0) / slope;
    fragColor = vec4(vColor.rgb, vColor.a * clamp(0.5 - d, 0.0, 1.0));
}
)";

// A glyph takes the font atlas's coverage as alpha.
const char* const UiGlyphFragmentBody = R"(
in vec2 vUv;
flat in vec4 vColor;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main()
{
    fragColor = vec4(vColor.rgb, vColor.a * texture(uAtlas, vUv).r);
}
)";

}  // namespace bc::GlShaders
