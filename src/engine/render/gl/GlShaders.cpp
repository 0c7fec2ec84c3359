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

// Screen-space UI in one batch: every quad carries its shape, so flat rects, generated
// sprites and glyphs draw in list order from one buffer. aShape = (kind, half width, half
// height, corner radius), kind as UiShape. For shapes aUv is the position relative to the full
// rect's centre in pixels (a partly filled rect still cuts its shape where the fill ends); for
// glyphs it is the atlas coordinate.
const char* const UiVertexBody = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec4 vShape;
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
const char* const UiFragmentBody = R"(
in vec2 vUv;
in vec4 vColor;
in vec4 vShape;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main()
{
    float coverage = 1.0;
    if (vShape.x > 2.5) {
        coverage = texture(uAtlas, vUv).r;
    } else if (vShape.x > 0.5) {
        vec2 halfSize = vShape.yz;
        float d;
        if (vShape.x < 1.5) {
            float r = vShape.w;
            vec2 q = abs(vUv) - halfSize + vec2(r);
            d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
        } else {
            // The ellipse's implicit function over its gradient: close to the true distance
            // near the outline, which is the only place it matters.
            vec2 q = vUv / halfSize;
            float k = length(q);
            float slope = k > 1e-4 ? length(q / halfSize) / k : 1.0 / min(halfSize.x, halfSize.y);
            d = (k - 1.0) / slope;
        }
        coverage = clamp(0.5 - d, 0.0, 1.0);
    }
    fragColor = vec4(vColor.rgb, vColor.a * coverage);
}
)";

}  // namespace bc::GlShaders
