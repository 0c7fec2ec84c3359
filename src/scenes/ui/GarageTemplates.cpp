/*
 * Builds the object trees for the garage menu's tabs, pages, part cells and stat lines. Apart from
 * the bare page, a build makes the root, hangs its children under it, then hands their pointers to
 * the component that drives them. Tab and cell roots hold both that component and a UI element,
 * because GarageMenuLayout reaches one from the other to move the root. A cell gets an empty Stats
 * node and the stat line template, not finished lines.
 */
#include "scenes/ui/GarageTemplates.h"

#include "engine/scene/Scene.h"
#include "garage/ConstructPartCell.h"
#include "garage/ConstructPartStat.h"
#include "garage/ConstructTabButton.h"
#include "garage/ConstructUpgradeButton.h"
#include "scenes/ui/PartIconPainter.h"
#include "scenes/ui/UiKit.h"

namespace bc {

using namespace UiKit;

namespace {
constexpr Vector2 TopLeft{0, 1}, Top{0.5f, 1}, TopRight{1, 1}, Left{0, 0.5f}, Right{1, 0.5f}, Bottom{0.5f, 0};
}  // namespace

GameObject& GarageStatLineTemplate::Build(Scene& scene, Transform* parent) const
{
    // Sized so the longest name and a three-digit value share the line without touching.
    UIElement& root = Node(scene, "StatLine", parent, At(TopLeft, {0, 0}, {GarageLook::CellSize.x - 16, 32}));
    // The name's 84 units and the value's 52 fill the line's 136 (152 - 16), so widening one means
    // narrowing the other.
    Text& name = Label(scene, "StatName", &root.transform(), At(Left, {0, 0}, {84, 32}), "", 22, Palette::TextMuted,
                       Text::Alignment::Left);
    Text& value = Label(scene, "StatValue", &root.transform(), At(Right, {0, 0}, {52, 32}), "", 26, Palette::TextLight,
                        Text::Alignment::Right);
    root.gameObject().AddComponent<ConstructPartStat>().SetLabels(&name, &value);
    return root.gameObject();
}

GameObject& GaragePartCellTemplate::Build(Scene& scene, Transform* parent) const
{
    Image& root = Panel(scene, "PartCell", parent, At(TopLeft, {0, 0}, GarageLook::CellSize), GarageLook::Cell);
    root.raycastTarget = true;  // a press anywhere on the cell takes a unit
    Transform* r = &root.transform();
    // Centred on its own middle: the painter sizes it, and the tutorial's finger starts there.
    RectTransform iconRect = At(Top, {0, -14 - GarageLook::IconSlot.y / 2}, GarageLook::IconSlot);
    // With a central pivot the offset -14 - 58 = -72 marks the icon's centre, so the slot runs
    // from 14 to 130 below the cell's top.
    iconRect.pivot = {0.5f, 0.5f};
    Image& icon = Panel(scene, "PartIcon", r, iconRect, GarageLook::IconSlotColor);
    icon.raycastTarget = true;
    auto& painter = root.gameObject().AddComponent<PartIconPainter>();
    painter.SetSlot(GarageLook::IconSlot, GarageLook::IconSlotColor);
    Text& quantity = Label(scene, "Quantity", r, At(TopRight, {-6, -4}, {70, 44}), "0", 36, Palette::Primary,
                           Text::Alignment::Right);
    painter.SetQuantityLabel(&quantity);
    // Starts 12 units under the icon slot and holds three 32-unit stat lines, ending at 238, above
    // the upgrade button's top edge at 270.
    UIElement& stats = Node(scene, "Stats", r, At(TopLeft, {8, -142}, {GarageLook::CellSize.x - 16, 96}));

    Image& image = Panel(scene, "Upgrade", r, At(Bottom, {0, 10}, {GarageLook::CellSize.x - 20, 60}),
                         GarageLook::UpgradeActive);
    image.raycastTarget = true;
    Button& button = image.gameObject().AddComponent<Button>();
    // The button has a rect of its own beside the image's on the same object, so both must be kept
    // equal.
    button.rectTransform = image.rectTransform;
    button.targetGraphic = &image;
    // The price with a coin, as the balance shows it.
    UIElement& costVisual = Node(scene, "CostVisual", &image.transform(), Stretch());
    Image& coin = Panel(scene, "CostCoin", &costVisual.transform(), At(Left, {14, 0}, {36, 36}),
                        Color::Rgb(196, 140, 20), Look::Round);
    Panel(scene, "CostCoinFace", &coin.transform(), Stretch(5), Palette::Coin, Look::Round);
    // Right alignment keeps a short price clear of the coin, whose place the label's 100-unit box
    // partly overlaps.
    Text& cost = Label(scene, "Cost", &costVisual.transform(), At(Right, {-12, 0}, {100, 56}), "", 34,
                       Palette::TextLight, Text::Alignment::Right);
    Text& max = Label(scene, "Max", &image.transform(), Stretch(), "MAX", 30, Palette::TextLight);
    max.gameObject().SetActive(false);
    auto& upgrade = image.gameObject().AddComponent<ConstructUpgradeButton>();
    upgrade.SetWidgets({&button, &image, GarageLook::UpgradeActive, GarageLook::UpgradeDeactive, &cost,
                        &costVisual.gameObject(), &max.gameObject()});
    root.gameObject().AddComponent<ConstructPartCell>().SetWidgets(
        {&icon, &quantity, &stats.transform(), &_statLine, &upgrade});
    return root.gameObject();
}

GameObject& GarageTabButtonTemplate::Build(Scene& scene, Transform* parent) const
{
    Image& image = Panel(scene, "TabButton", parent, At(TopLeft, {0, 0}, GarageLook::TabSize), GarageLook::TabDeactive);
    image.raycastTarget = true;
    // The label stretches with its tab, which the layout may narrow: five tabs in a 650 column get
    // (650 - 32) / 5 = 123.6 units each.
    Text& label = Label(scene, "TabLabel", &image.transform(), Stretch(), "", 34, Palette::OnPrimary);
    image.gameObject().AddComponent<ConstructTabButton>().SetWidgets(&image, &label);
    return image.gameObject();
}

GameObject& GarageTabPageTemplate::Build(Scene& scene, Transform* parent) const
{
    UIElement& page = Node(scene, "TabPage", parent, Stretch());
    page.gameObject().SetActive(false);
    return page.gameObject();
}

}  // namespace bc
