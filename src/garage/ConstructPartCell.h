#pragma once
// One part of the garage menu: its icon, how many units are free (not on the grid), its stat
// lines and its upgrade button. A press on the cell takes one unit and asks for a part object
// under the finger (the screen hands the template to the spawner); units come back when a part
// leaves the grid or the spawner refuses one.
#include <cstdint>
#include <map>

#include "engine/core/Connection.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/input/IPointerDownHandler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "garage/ConstructUpgradeButton.h"
#include "parts/CarPartStatsType.h"

namespace bc {

class ConstructMoneyCounter;
class ConstructPartStat;
class GridPartInfo;
class ObjectTemplate;
class PartTemplate;

class ConstructPartCell final : public Component, public IPointerDownHandler {
public:
    // What the cell's template wires up.
    struct Widgets {
        Image* partIcon = nullptr;  // its rect is the icon's rectangle
        Text* quantityText = nullptr;
        Transform* statsParent = nullptr;
        // Builds one stat line (an object with ConstructPartStat). Lines stack downwards from
        // where the template places the first, one line's height apart.
        const ObjectTemplate* statPrefab = nullptr;
        ConstructUpgradeButton* upgradeButton = nullptr;
    };
    void SetWidgets(const Widgets& widgets);  // template side

    void Construct(const GridPartInfo& partInfo, std::int32_t quantity, ConstructMoneyCounter* constructMoneyCounter);

    const GridPartInfo* PartToSpawn() const { return _partToSpawn; }
    std::int32_t AvailableQuantity() const { return _availableQuantity; }
    Image* PartIcon() const { return _partIcon.Get(); }
    ConstructUpgradeButton* UpgradeButton() const { return _upgradeButton.Get(); }
    // The stat line of a kind, or null when the cell has none.
    ConstructPartStat* Stat(CarPartStatsType type) const;

    // Raised by a press that takes a unit, with the part's template.
    Event<const PartTemplate&>& ButtonClickedEvent() { return _buttonClickedEvent; }
    // Raised once a purchase has raised the definition's level (the money is spent by then).
    Event<>& UpgradeBought() { return _upgradeBought; }

    void ReturnDeleted();
    void UpdateStats();
    void MoneyManagerOnMoneyCountChange(int balance);
    void UpgradeButton_ButtonClicked();
    void OnPointerDown(Vector2 screenPosition) override;

private:
    void ShowQuantity();
    void SetStat(CarPartStatsType type, const char* name, const std::string& value);

    Ref<Image> _partIcon;
    Ref<Text> _quantityText;
    Ref<Transform> _statsParent;
    const ObjectTemplate* _statPrefab = nullptr;  // content, outlives the scene
    Ref<ConstructUpgradeButton> _upgradeButton;
    Ref<ConstructMoneyCounter> _moneyManager;
    std::int32_t _availableQuantity = 0;
    const GridPartInfo* _partToSpawn = nullptr;  // content, outlives the scene
    Event<const PartTemplate&> _buttonClickedEvent;
    Event<> _upgradeBought;
    std::map<CarPartStatsType, Ref<ConstructPartStat>> _spawnedStats;
    Connection _moneyConnection;
    Connection _upgradeConnection;
};

}  // namespace bc
