#pragma once
// The few widget shapes every screen is built from, and the palette they share, so the title,
// run, win, lose and lootbox screens read as one game. All sizes are in the canvas's reference
// units (a 1080×1920 portrait phone; a 1280×720 window shows 1920×1080 of them).
//
// Every decorative image is made with raycastTarget false: a panel that took the press would
// shield whatever lies under it in the world (a part on the garage grid) from that press.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace bc {

class Scene;

namespace Palette {
inline constexpr Color Ink = Color::Rgb(24, 32, 48, 0.92f);      // panels
inline constexpr Color InkSoft = Color::Rgb(24, 32, 48, 0.72f);  // HUD chips over the world
inline constexpr Color Dim = Color::Rgb(8, 12, 20, 0.55f);       // behind a modal panel
inline constexpr Color Trough = Color::Rgb(52, 64, 86);          // empty part of a bar
inline constexpr Color Primary = Color::Rgb(255, 184, 28);       // the main action
inline constexpr Color OnPrimary = Color::Rgb(36, 28, 8);
inline constexpr Color Go = Color::Rgb(56, 178, 92);             // moving on
inline constexpr Color Secondary = Color::Rgb(74, 96, 132);      // minor actions
inline constexpr Color Alert = Color::Rgb(222, 70, 56);
inline constexpr Color AlertText = Color::Rgb(255, 120, 100);
inline constexpr Color Coin = Color::Rgb(255, 208, 52);
inline constexpr Color TextLight = Color::Rgb(248, 248, 244);
inline constexpr Color TextMuted = Color::Rgb(176, 188, 208);
}  // namespace Palette

namespace UiKit {

enum class Look { Plain, Rounded, Round };

// Placement shorthands. `anchor` is a point of the parent rect (0..1 each way) and also the
// pivot, so `position` is the offset of that corner/edge of the widget from the same point of
// the parent: At({1, 1}, {-40, -40}, size) keeps the widget 40 units inside the top-right corner.
RectTransform At(Vector2 anchor, Vector2 position, Vector2 size);
// The whole parent, shrunk by `inset` on every side.
RectTransform Stretch(float inset = 0);

Canvas& MakeCanvas(Scene& scene, std::string name, int sortingOrder = 0);
// A layout node with no look (a screen root, a group).
UIElement& Node(Scene& scene, std::string name, Transform* parent, const RectTransform& rect);
Image& Panel(Scene& scene, std::string name, Transform* parent, const RectTransform& rect, Color color,
             Look look = Look::Rounded);
// A strip across the whole top edge, `height` units tall: a backdrop that keeps a title
// readable over the scene.
Image& TopBand(Scene& scene, std::string name, Transform* parent, float height, Color color);
Text& Label(Scene& scene, std::string name, Transform* parent, const RectTransform& rect, std::string text,
            float fontSize, Color color = Palette::TextLight, Text::Alignment alignment = Text::Alignment::Center);
// A rounded button with its label as a child text (which lets presses through to the button).
Button& MakeButton(Scene& scene, std::string name, Transform* parent, const RectTransform& rect, std::string label,
                   float fontSize, Color fill, Color labelColor);

// A pointing hand: a white glove with a dark outline, the finger pointing up from the rect's
// pivot at its tip. It turns and scales with its transform (DiscFigure).
UIElement& Glove(Scene& scene, std::string name, Transform* parent, const RectTransform& rect);

}  // namespace UiKit
}  // namespace bc
