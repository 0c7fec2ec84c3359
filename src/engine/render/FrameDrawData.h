#pragma once
// What one frame shows, collected from the scene by the engine and handed to a renderer. The
// renderer keeps nothing of it between frames.
#include <limits>
#include <vector>

#include "engine/math/Math.h"

namespace bc {

// Unit primitives, centred on the origin: box 1×1×1; cylinder of diameter 1 and height 1
// along local y; plane 1×1 in local x-z facing +y; sphere of diameter 1.
enum class MeshKind { Box, Cylinder, Plane, Sphere };

struct DrawItem {
    MeshKind mesh = MeshKind::Box;
    Matrix4 model{1.0f};
    Color color;
    // World height below which the item cannot be seen from any eye above that height (it is
    // sunk into an opaque surface there that covers all of its footprint, such as the sea): a
    // renderer may leave out what lies wholly below it. Minus infinity: all of it may show.
    float hiddenBelow = -std::numeric_limits<float>::infinity();

    // Whether `other` is drawn the same: the same mesh in the same colour and cut, placed the same to
    // well under a pixel (see FrameDrawData::LooksLike).
    bool LooksLike(const DrawItem& other) const;
};

// What a screen-space quad shows. The shapes are generated from the rect by the renderer;
// a glyph samples the font atlas as coverage.
enum class UiShape { Rect, RoundedRect, Ellipse, Glyph };

// A screen-space quad drawn over the 3D scene, in list order (later on top): the flat quads of
// images and the glyphs of text share one list, so a button's label lands on its button.
// Pixels, origin bottom-left. `fill` keeps only the left part of the rect (0..1), cutting the
// shape. `cornerRadius` (pixels) is a RoundedRect's. A glyph's `uvMin`/`uvMax` are the atlas
// coordinates at the rect's bottom-left and top-right corners; it takes the atlas's coverage
// as alpha times `color`.
struct UiDrawItem {
    Vector2 min{0, 0};
    Vector2 size{0, 0};
    Color color{1, 1, 1, 1};
    float fill = 1.0f;
    UiShape shape = UiShape::Rect;
    float cornerRadius = 0.0f;
    Vector2 uvMin{0, 0};
    Vector2 uvMax{0, 0};
};

struct FrameDrawData {
    Matrix4 view{1.0f};
    Matrix4 projection{1.0f};
    Vector3 lightDirection{0, -1, 0};  // the way the light travels, world space, unit length
    Color lightColor{1, 1, 1, 1};
    float lightIntensity = 1.0f;
    Color ambient{0.35f, 0.35f, 0.4f, 1};
    Color clearColor{0.45f, 0.7f, 0.9f, 1};
    std::vector<DrawItem> items;
    std::vector<UiDrawItem> uiItems;
    // A menu screen is showing (MenuFrameRate): the frame may be drawn at the rest rate.
    bool menu = false;

    // Whether `other` shows the same picture: the same items in the same colours, placed the
    // same to well under a pixel. A vehicle standing still jitters by a millionth of a metre
    // every physics step; that is not a change anyone can see, and must not keep a menu
    // drawing at full rate.
    bool LooksLike(const FrameDrawData& other) const;
    // The part of LooksLike that holds for the whole 3D picture: the same camera, light and
    // background. Items and UI are not compared.
    bool SettingLooksLike(const FrameDrawData& other) const;
    // Copies what SettingLooksLike compares from `other`, and nothing else.
    void TakeSetting(const FrameDrawData& other);
    // The 3D picture alone: the setting and every item.
    bool SceneLooksLike(const FrameDrawData& other) const;
    // Copies what SceneLooksLike compares from `other` (the setting and the items), not the UI.
    void TakeScene(const FrameDrawData& other);
    // The UI alone.
    bool UiLooksLike(const FrameDrawData& other) const;
};

}  // namespace bc
