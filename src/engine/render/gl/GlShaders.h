#pragma once
// The renderer's GLSL: the lit mesh program and the screen-space UI programs (GlRenderer and
// GlUiBatch build them with GlProgram). Every source is a header for the context's dialect
// followed by a body that GLSL ES 3.00 and desktop GLSL 3.30 both compile.
namespace bc::GlShaders {

// One body for both dialects; only the header differs. Desktop drivers other than Mesa do not
// all take `300 es` on a core context, so the header follows the context.
extern const char* const DesktopHeader;
extern const char* const EsHeader;

// Flat-coloured meshes in one directional light plus ambient. The fragment stage only writes
// the flat colour it is handed, so the UI's plain rects use it too.
extern const char* const VertexBody;
extern const char* const FragmentBody;

// Screen-space UI: one vertex stage, and a fragment stage per shape (UiShape): flat rects,
// the generated sprites' rounded rects and ellipses, glyphs (flat rects take FragmentBody).
extern const char* const UiVertexBody;
extern const char* const UiRoundedRectFragmentBody;
extern const char* const UiEllipseFragmentBody;
extern const char* const UiGlyphFragmentBody;

}  // namespace bc::GlShaders
