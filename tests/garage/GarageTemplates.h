/*
 * Builds small widget trees in code, where a scene would otherwise supply prefabs. Each template's
 * Build creates a root under the given parent, hangs the children on it, and only then adds the
 * garage component and hands it pointers to those widgets. The rect helpers place everything, and
 * the returned root is what a caller positions or activates further.
 */
#pragma once
// The garage's widgets as a scene builder makes them: templates for a tab button, a tab page, a
// part cell and its stat line, laid out in the canvas's reference units.
#include <string>
#include <utility>

#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "garage/ConstructPartCell.h"
#include "garage/ConstructPartStat.h"
#include "garage/ConstructTabButton.h"
#include "garage/ConstructUpgradeButton.h"

namespace bc::test {

// A rect of `size` whose `anchor` point (also its pivot) sits `position` from the same point of
// the parent.
inline RectTransform Box(Vector2 anchor, Vector2 position, Vector2 size)
{
    RectTransform r;
    // Both anchors coincide, so the rect does not stretch with its parent and sizeDelta is its
    // full size.
    r.anchorMin = r.anchorMax = r.pivot = anchor;
    r.anchoredPosition = position;
    r.sizeDelta = size;
    return r;
}

// Anchors on opposite corners with no size delta: the rect takes exactly its parent's size and
// follows it.
inline RectTransform Fill()
{
    RectTransform r;
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    r.sizeDelta = {0, 0};
    return r;
}

// A new object under `parent` with the UI element `T`, placed by `rect`.
template <class T, class... A>
T& Widget(Scene& scene, std::string name, Transform* parent, const RectTransform& rect, A&&... args)
{
    T& widget = scene.CreateGameObject(std::move(name), parent).AddComponent<T>(std::forward<A>(args)...);
    // The rect belongs to the component, so it can be set only once AddComponent has returned it.
    widget.rectTransform = rect;
    return widget;
}

inline constexpr Color UpgradeActive = Color::Rgb(56, 178, 92);
inline constexpr Color UpgradeDeactive = Color::Rgb(110, 116, 128);

class StatLineTemplate final : public ObjectTemplate {
public:
    GameObject& Build(Scene& scene, Transform* parent) const override
    {
        auto& root = Widget<UIElement>(scene, "StatLine", parent, Box({0, 1}, {0, 0}, {260, 36}));
        // Name and value are pinned to opposite edges; 130 + 130 fills the line's 260 without
        // overlap.
        auto& name = Widget<Text>(scene, "StatName", &root.transform(), Box({0, 0.5f}, {0, 0}, {130, 36}));
        auto& value = Widget<Text>(scene, "StatValue", &root.transform(), Box({1, 0.5f}, {0, 0}, {130, 36}));
        root.gameObject().AddComponent<ConstructPartStat>().SetLabels(&name, &value);
        return root.gameObject();
    }
};

class PartCellTemplate final : public ObjectTemplate {
public:
    GameObject& Build(Scene& scene, Transform* parent) const override
    {
        auto& root = Widget<Image>(scene, "PartCell", parent, Box({0, 1}, {20, -20}, {280, 380}),
                                   Color::Rgb(40, 52, 72));
        Transform* r = &root.transform();
        auto& icon = Widget<Image>(scene, "PartIcon", r, Box({0.5f, 1}, {0, -20}, {120, 120}));
        auto& quantity = Widget<Text>(scene, "Quantity", r, Box({1, 1}, {-10, -10}, {80, 50}), std::string("0"));
        // Measured down the 380-high cell, the icon takes 20 to 140, the stats 150 to 290 and the
        // upgrade button 300 to 370, so a change to one height must respect the others.
        auto& stats = Widget<UIElement>(scene, "Stats", r, Box({0, 1}, {10, -150}, {260, 140}));
        auto& upgradeImage = Widget<Image>(scene, "Upgrade", r, Box({0.5f, 0}, {0, 10}, {240, 70}), UpgradeActive);
        Button& button = upgradeImage.gameObject().AddComponent<Button>();
        auto& costVisual = Widget<UIElement>(scene, "CostVisual", &upgradeImage.transform(), Fill());
        auto& cost = Widget<Text>(scene, "Cost", &costVisual.transform(), Fill());
        auto& max = Widget<Text>(scene, "Max", &upgradeImage.transform(), Fill(), std::string("MAX"));
        // Max and the cost visual fill the same button, so one starts hidden or their texts would
        // overlap.
        max.gameObject().SetActive(false);
        auto& upgrade = upgradeImage.gameObject().AddComponent<ConstructUpgradeButton>();
        upgrade.SetWidgets({&button, &upgradeImage, UpgradeActive, UpgradeDeactive, &cost, &costVisual.gameObject(),
                            &max.gameObject()});
        root.gameObject().AddComponent<ConstructPartCell>().SetWidgets(
            {&icon, &quantity, &stats.transform(), &statLine, &upgrade});
        return root.gameObject();
    }

private:
    // Cells get this member's address, not a copy, so that pointer is good only while this
    // template object lives.
    StatLineTemplate statLine;
};

class TabButtonTemplate final : public ObjectTemplate {
public:
    GameObject& Build(Scene& scene, Transform* parent) const override
    {
        // Every button is built at the parent's lower-left corner; spacing several apart is left
        // to the caller.
        auto& image = Widget<Image>(scene, "TabButton", parent, Box({0, 0}, {0, 0}, {220, 90}));
        auto& label = Widget<Text>(scene, "TabLabel", &image.transform(), Fill());
        image.gameObject().AddComponent<ConstructTabButton>().SetWidgets(&image, &label);
        return image.gameObject();
    }
};

class TabPageTemplate final : public ObjectTemplate {
public:
    GameObject& Build(Scene& scene, Transform* parent) const override
    {
        auto& page = Widget<UIElement>(scene, "TabPage", parent, Fill());
        // Pages fill their parent and would cover one another, so each starts inactive until
        // something activates it.
        page.gameObject().SetActive(false);
        return page.gameObject();
    }
};

}  // namespace bc::test
