/*
 * Turns short calls into scene objects with their UI components attached. A caller describes
 * placement with At or Stretch, and the builders copy that rectangle into the new component. For
 * images the shape is worked out afterwards by ApplyLook, which reads the rectangle, so placement
 * has to come first. Larger widgets are put together from the smaller ones, and the returned
 * reference lets the caller parent more widgets to the result or adjust it. No state is kept here
 * between calls.
 */
#include "scenes/ui/UiKit.h"

#include <algorithm>

#include "engine/scene/Scene.h"
#include "scenes/ui/DiscFigure.h"

namespace bc::UiKit {
namespace {

// Corners a quarter of the shorter side round (capped), so chips, panels and buttons of every
// size share one softness. A stretched rect has no size of its own yet: it takes a middling one.
void ApplyLook(Image& image, Look look)
{
    switch (look) {
    case Look::Plain: image.shape = Image::Shape::Rect; break;
    case Look::Round: image.shape = Image::Shape::Ellipse; break;
    case Look::Rounded: {
        const Vector2 size = image.rectTransform.sizeDelta;
        // Equal anchors mean sizeDelta is the real size. With spread anchors it is only a
        // difference from the parent's size, zero or negative for a plain or inset Stretch, and
        // would give a useless radius.
        const bool ownSize = image.rectTransform.anchorMin == image.rectTransform.anchorMax;
        image.shape = Image::Shape::RoundedRect;
        // A 280×80 chip gets 0.25 * 80 = 20; a 280×280 panel would get 70 and is held at 48.
        image.cornerRadius = ownSize ? std::min(0.25f * std::min(size.x, size.y), 48.0f) : 24.0f;
        break;
    }
    }
}

}  // namespace

RectTransform At(Vector2 anchor, Vector2 position, Vector2 size)
{
    RectTransform rect;
    rect.anchorMin = anchor;
    rect.anchorMax = anchor;
    rect.pivot = anchor;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return rect;
}

RectTransform Stretch(float inset)
{
    RectTransform rect;
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    // Relative to the anchored span: an inset of 14 makes the widget 28 units narrower and lower
    // than its parent.
    rect.sizeDelta = {-2 * inset, -2 * inset};
    return rect;
}

Canvas& MakeCanvas(Scene& scene, std::string name, int sortingOrder)
{
    Canvas& canvas = scene.CreateGameObject(std::move(name)).AddComponent<Canvas>();
    canvas.referenceResolution = {1080, 1920};
    // Halfway between width and height: a portrait phone shows the layout at 1:1, a landscape
    // window at 2/3, and anchored widgets stay on screen in both.
    canvas.matchWidthOrHeight = 0.5f;
    canvas.sortingOrder = sortingOrder;
    return canvas;
}

UIElement& Node(Scene& scene, std::string name, Transform* parent, const RectTransform& rect)
{
    UIElement& node = scene.CreateGameObject(std::move(name), parent).AddComponent<UIElement>();
    node.rectTransform = rect;
    return node;
}

Image& Panel(Scene& scene, std::string name, Transform* parent, const RectTransform& rect, Color color, Look look)
{
    Image& image = scene.CreateGameObject(std::move(name), parent).AddComponent<Image>(color);
    image.rectTransform = rect;
    image.raycastTarget = false;
    // Needs the rectangle assigned above, since a rounded look takes its radius from it.
    ApplyLook(image, look);
    return image;
}

Image& TopBand(Scene& scene, std::string name, Transform* parent, float height, Color color)
{
    RectTransform rect;
    rect.anchorMin = {0, 1};
    rect.anchorMax = {1, 1};
    rect.pivot = {0.5f, 1};
    // Zero extra width keeps the band as wide as its parent; with the pivot on the top edge, the
    // height extends downwards.
    rect.sizeDelta = {0, height};
    return Panel(scene, std::move(name), parent, rect, color, Look::Plain);
}

Text& Label(Scene& scene, std::string name, Transform* parent, const RectTransform& rect, std::string text,
            float fontSize, Color color, Text::Alignment alignment)
{
    Text& label = scene.CreateGameObject(std::move(name), parent).AddComponent<Text>(std::move(text));
    label.rectTransform = rect;
    label.fontSize = fontSize;
    label.color = color;
    label.alignment = alignment;
    label.raycastTarget = false;
    return label;
}

Button& MakeButton(Scene& scene, std::string name, Transform* parent, const RectTransform& rect, std::string label,
                   float fontSize, Color fill, Color labelColor)
{
    GameObject& object = scene.CreateGameObject(std::move(name), parent);
    Image& image = object.AddComponent<Image>(fill);
    image.rectTransform = rect;
    // Unlike a Panel, this image must receive the press.
    image.raycastTarget = true;
    ApplyLook(image, Look::Rounded);
    Button& button = object.AddComponent<Button>();
    button.rectTransform = rect;
    button.targetGraphic = &image;
    // A greyed-out button (next, before the bar has decided) reads as waiting, not as gone.
    button.disabledColor = {0.6f, 0.6f, 0.6f, 0.6f};
    // The name parameter was moved into the object, so it is read back from there.
    Label(scene, object.name() + "Label", &object.transform(), Stretch(), std::move(label), fontSize, labelColor);
    return button;
}

UIElement& Glove(Scene& scene, std::string name, Transform* parent, const RectTransform& rect)
{
    UIElement& hand = Node(scene, std::move(name), parent, rect);
    struct Blob {
        Vector2 at;
        float size;
    };
    constexpr Blob blobs[] = {
        {{0, 0}, 34},      {{0, -20}, 36},    {{0, -40}, 36},   {{0, -60}, 38},    {{0, -80}, 40},
        {{-40, -118}, 40}, {{-30, -136}, 46}, {{40, -104}, 44}, {{62, -116}, 40},  {{12, -132}, 104},
        {{28, -170}, 100}, {{22, -210}, 64},
    };
    DiscFigure& figure = hand.gameObject().AddComponent<DiscFigure>();
    // All outline discs are made before any fill disc, so the fills cover the outlines where blobs
    // overlap and only an outer rim stays dark.
    for (const bool outline : {true, false})
        for (const Blob& blob : blobs) {
            // Ten units more in diameter leaves a rim 5 units wide.
            const float size = blob.size + (outline ? 10.0f : 0.0f);
            Image& disc = Panel(scene, outline ? "HandOutline" : "HandFill", &hand.transform(),
                                At({0.5f, 0.5f}, {0, 0}, {size, size}), outline ? Palette::Ink : Palette::TextLight,
                                Look::Round);
            // The disc's offset goes to the figure; its own rectangle stays at the centre.
            figure.AddDisc(&disc, blob.at);
        }
    return hand;
}

}  // namespace bc::UiKit
