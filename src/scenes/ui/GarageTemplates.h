#pragma once
// The garage menu's widgets as the construct screen instantiates them: a tab button, a tab page,
// a part cell and the stat line a cell stacks. Sizes are canvas reference units; the screen
// moves each instance on by its menu layout. The templates hold no state, so one instance
// serves every scene (the screen and its cells keep pointers to them: they must outlive it).
#include "engine/math/Math.h"
#include "engine/scene/ObjectTemplate.h"
#include "scenes/ui/UiKit.h"

namespace bc {

namespace GarageLook {
inline constexpr Vector2 CellSize{152, 340};
inline constexpr Vector2 IconSlot{136, 116};
inline constexpr Vector2 TabSize{200, 70};  // the menu layout fits the width to the band
inline constexpr Color Cell = Color::Rgb(46, 58, 80);
// Mid-tone, so dark tyres and light blocks both stand out from it.
inline constexpr Color IconSlotColor = Color::Rgb(104, 120, 146);
inline constexpr Color TabActive = Palette::Primary;
inline constexpr Color TabDeactive = Color::Rgb(128, 146, 176);
inline constexpr Color UpgradeActive = Palette::Go;
inline constexpr Color UpgradeDeactive = Color::Rgb(96, 104, 118);
}  // namespace GarageLook

class GarageStatLineTemplate final : public ObjectTemplate {
public:
    GameObject& Build(Scene& scene, Transform* parent) const override;
};

// A cell: the part's icon on top, its free units in the corner, the stat lines under the
// icon and the upgrade button at the bottom. The cell and its icon take the press.
class GaragePartCellTemplate final : public ObjectTemplate {
public:
    GameObject& Build(Scene& scene, Transform* parent) const override;

private:
    GarageStatLineTemplate _statLine;
};

class GarageTabButtonTemplate final : public ObjectTemplate {
public:
    GameObject& Build(Scene& scene, Transform* parent) const override;
};

// A page fills the pages area and starts hidden; the screen shows the active tab's.
class GarageTabPageTemplate final : public ObjectTemplate {
public:
    GameObject& Build(Scene& scene, Transform* parent) const override;
};

}  // namespace bc
