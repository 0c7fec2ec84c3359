/*
 * Fills the cell from a part definition, then keeps its texts in step with presses, which change
 * the count held here, and purchases, which change the upgrade level held by the definition's
 * PartInfo. SetWidgets has to run before Construct, which reads the widget references at once and
 * subscribes to the button and the money counter. Stat texts are formatted afresh from the
 * PartInfo on each refresh. Widget references are looked up at each use, and a null one is
 * skipped.
 */
#include "garage/ConstructPartCell.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/ui/NumberFormat.h"
#include "garage/ConstructMoneyCounter.h"
#include "garage/ConstructPartStat.h"
#include "garage/ConstructUpgradeButton.h"
#include "grid/GridPartInfo.h"
#include "grid/PartTemplate.h"
#include "messaging/EventManager.h"
#include "messaging/GameEventsHandler.h"
#include "parts/PartInfo.h"

namespace bc {

namespace {

// The stat values as the cell shows them: the float's general form, and the weight (and
// energy) scaled by 100, the product taken in float as the vehicle totals take it.
std::string Hp(const PartInfo& part) { return NumberFormat::General(part.Durability()); }
std::string Weight(const PartInfo& part) { return NumberFormat::Number0(part.Weight() * 100.0f); }
std::string Power(const PartInfo& part) { return NumberFormat::General(part.Power()); }
std::string Energy(const PartInfo& part) { return NumberFormat::General(part.Energy() * 100.0f); }

}  // namespace

void ConstructPartCell::SetWidgets(const Widgets& widgets)
{
    _partIcon = widgets.partIcon;
    _quantityText = widgets.quantityText;
    _statsParent = widgets.statsParent;
    _statPrefab = widgets.statPrefab;
    _upgradeButton = widgets.upgradeButton;
}

ConstructPartStat* ConstructPartCell::Stat(CarPartStatsType type) const
{
    // Uses find because operator[] would add an empty entry, and SetStat counts the entries to
    // place the next line.
    const auto found = _spawnedStats.find(type);
    return found == _spawnedStats.end() ? nullptr : found->second.Get();
}

void ConstructPartCell::Construct(const GridPartInfo& partInfo, std::int32_t quantity,
                                  ConstructMoneyCounter* constructMoneyCounter)
{
    // Starts the stack again at the template's own position, since a line's offset comes from the
    // size of this map.
    _spawnedStats.clear();
    _moneyManager = constructMoneyCounter;
    // Without a counter the cell still shows its part, but UpgradeButton_ButtonClicked returns
    // before buying.
    if (constructMoneyCounter)
        _moneyConnection = constructMoneyCounter->MoneyCountChange().Connect(
            Event<int>::Handler::Method(this, &ConstructPartCell::MoneyManagerOnMoneyCountChange));
    if (ConstructUpgradeButton* button = _upgradeButton.Get())
        _upgradeConnection = button->ButtonClicked().Connect(
            Event<>::Handler::Method(this, &ConstructPartCell::UpgradeButton_ButtonClicked));

    _partToSpawn = &partInfo;
    if (Image* icon = _partIcon.Get()) {
        icon->color = partInfo.Visual();
        const Vector2Int size = partInfo.PreferredResolution();
        icon->rectTransform.sizeDelta = {static_cast<float>(size.x), static_cast<float>(size.y)};
    }

    _availableQuantity = quantity;
    ShowQuantity();

    const PartInfo& part = partInfo.Part();
    SetStat(CarPartStatsType::DURABILITY, "HP", Hp(part));
    SetStat(CarPartStatsType::WEIGHT, "WEIGHT", Weight(part));
    const PartType type = RequireValid(part.Type());
    if (type == PartType::Wheel) SetStat(CarPartStatsType::POWER, "POWER", Power(part));
    // An energy part gets the line even at 0; a cabin with 0 energy shows only HP and WEIGHT.
    if (type == PartType::Energy || (type == PartType::Cabin && part.Energy() > 0))
        SetStat(CarPartStatsType::ENERGY, "ENERGY", Energy(part));

    if (ConstructUpgradeButton* button = _upgradeButton.Get()) button->SetCost(part.GetNextUpgradeCost());
}

// Updates the line of `type`, or makes it (stacked under the lines before it) the first time.
void ConstructPartCell::SetStat(CarPartStatsType type, const char* name, const std::string& value)
{
    if (ConstructPartStat* line = Stat(type)) {
        line->Construct(name, value);
        return;
    }
    Transform* parent = _statsParent.Get();
    if (!parent || !_statPrefab) return;
    GameObject& object = Instantiate(*_statPrefab, *parent);
    ConstructPartStat* line = object.GetComponent<ConstructPartStat>();
    if (!line) {
        Log::Error("garage: the stat line template makes no ConstructPartStat");
        // The object is already under the parent, so it is removed rather than left there as a
        // stray line.
        GameObject::Destroy(&object);
        return;
    }
    if (auto* element = object.GetComponent<UIElement>()) {
        const float step = element->rectTransform.sizeDelta.y;
        // With HP and WEIGHT present and a height of 40, the third line moves 80 down.
        element->rectTransform.anchoredPosition.y -= step * static_cast<float>(_spawnedStats.size());
    }
    line->Construct(name, value);
    // Stored only after the offset is computed, so the line does not count itself.
    _spawnedStats[type] = line;
}

void ConstructPartCell::ShowQuantity()
{
    if (Text* text = _quantityText.Get()) text->SetText(std::to_string(_availableQuantity));
}

void ConstructPartCell::OnPointerDown(Vector2 screenPosition)
{
    if (_availableQuantity <= 0 || !_partToSpawn) return;
    // The upgrade button sits inside the cell: a press on it buys, it does not take a unit.
    if (ConstructUpgradeButton* button = _upgradeButton.Get())
        if (auto* element = button->GetComponent<UIElement>();
            element && element->screenRect().Contains(screenPosition))
            return;

    const PartTemplate& prefab = _partToSpawn->Prefab();
    GridPartSpawnEvent& spawn = GameEventsHandler::GridPartSpawnEvent();
    // The event object is obtained by reference from the handler, so both fields are set anew
    // before each broadcast.
    spawn.MousePos = screenPosition;
    spawn.PartToSpawn = &prefab;
    EventManager::Broadcast(spawn);
    _buttonClickedEvent.Raise("ConstructPartCell.ButtonClickedEvent", prefab);
    // Lowered after the event: if a listener refuses the part and calls ReturnDeleted meanwhile, a
    // count of 3 goes to 4 and then back to 3.
    --_availableQuantity;
    ShowQuantity();
}

void ConstructPartCell::ReturnDeleted()
{
    // Coming from 0, this also makes the cell react to presses again.
    ++_availableQuantity;
    ShowQuantity();
}

// The comparison is strict: a balance of 50 leaves an upgrade costing 50 available.
void ConstructPartCell::MoneyManagerOnMoneyCountChange(int balance)
{
    if (!_partToSpawn) return;
    // Only ever to not-affordable: the balance does not rise while the garage is open.
    if (balance < _partToSpawn->Part().GetNextUpgradeCost())
        if (ConstructUpgradeButton* button = _upgradeButton.Get()) button->SetAvailable(false);
}

void ConstructPartCell::UpgradeButton_ButtonClicked()
{
    if (!_partToSpawn) return;
    ConstructMoneyCounter* money = _moneyManager.Get();
    PartInfo& part = _partToSpawn->Part();
    // Read before the level rises, so the player pays the price of the level being bought.
    const std::int32_t cost = part.GetNextUpgradeCost();
    if (cost <= 0 || !money) return;
    // A failed payment leaves the level, the texts and the stored records as they were.
    if (!money->SpendMoney(cost)) return;
    part.UpUpgradeLevel();
    _upgradeBought.Raise("ConstructPartCell.UpgradeBought");
    if (ConstructUpgradeButton* button = _upgradeButton.Get()) button->SetCost(part.GetNextUpgradeCost());
    // Sent after the level has risen, so the handler above compares with the next price. If 100
    // drops to 60 after paying 40 and the next upgrade costs 70, the button becomes unavailable;
    // with the old price it would not.
    money->SendMoneyChangeEvent();
    UpdateStats();
}

void ConstructPartCell::UpdateStats()
{
    if (!_partToSpawn) return;
    const PartInfo& part = _partToSpawn->Part();
    SetStat(CarPartStatsType::DURABILITY, "HP", Hp(part));
    SetStat(CarPartStatsType::WEIGHT, "WEIGHT", Weight(part));
    switch (RequireValid(part.Type())) {
    case PartType::Wheel: SetStat(CarPartStatsType::POWER, "POWER", Power(part)); break;
    case PartType::Cabin:
    case PartType::Energy:
        // A cabin made without an energy line stays without one.
        if (Stat(CarPartStatsType::ENERGY) || part.Type() == PartType::Energy)
            SetStat(CarPartStatsType::ENERGY, "ENERGY", Energy(part));
        break;
    case PartType::Block:
    // These types have no lines beyond HP and WEIGHT, which are already refreshed above.
    case PartType::Cargo: break;
    }
    if (ConstructUpgradeButton* button = _upgradeButton.Get()) button->SetCost(part.GetNextUpgradeCost());
}

}  // namespace bc
