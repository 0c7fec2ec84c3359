#include "garage/ConstructScreen.h"

#include <algorithm>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "engine/scene/ObjectTemplate.h"
#include "garage/ConstructMoneyCounter.h"
#include "garage/ConstructPartCell.h"
#include "garage/ConstructTabButton.h"
#include "grid/GridPartInfo.h"
#include "grid/IGridPartSpawner.h"
#include "grid/PartTemplate.h"
#include "parts/PartInfo.h"
#include "services/PlayerPrefsService.h"
#include "vehicle/IVehicleConstructor.h"

namespace bc {

namespace {

// Moves a freshly placed widget `steps` on from where its template put it.
void Offset(GameObject& object, Vector2 steps)
{
    if (auto* element = object.GetComponent<UIElement>()) element->rectTransform.anchoredPosition += steps;
}

}  // namespace

void ConstructScreen::SetStartButton(Button* startButton)
{
    _startButton = startButton;
    _startConnection.Reset();
    if (startButton)
        _startConnection = startButton->onClick.Connect(
            Event<>::Handler::Method(this, &ConstructScreen::OnStartButtonClick));
}

void ConstructScreen::SetMoneyCounter(ConstructMoneyCounter* moneyCounter) { _moneyCounter = moneyCounter; }

void ConstructScreen::SetTabButtonTemplate(const ObjectTemplate* tabButton, Transform* parent)
{
    _tabButton = tabButton;
    _tabButtonParent = parent;
}

void ConstructScreen::SetTabObjectTemplate(const ObjectTemplate* tabObject, Transform* parent)
{
    _tabObject = tabObject;
    _tabParent = parent;
}

void ConstructScreen::Awake() { Show(); }

void ConstructScreen::Construct(DiContainer& container)
{
    Construct(container.Resolve<IGridPartSpawner>(), container.Resolve<IVehicleConstructor>(),
              container.Resolve<SignalBus>());
}

void ConstructScreen::Construct(IGridPartSpawner& partSpawner, IVehicleConstructor& vehicleConstructor,
                                SignalBus& signalBus)
{
    // A second set-up would add the inventory again on top of the first.
    if (_constructed) {
        Log::Error("garage: ConstructScreen was set up twice; the second set-up is ignored");
        return;
    }
    _constructed = true;
    _partSpawner = &partSpawner;
    _vehicleConstructor = &vehicleConstructor;
    _signalBus = &signalBus;
    _signalConnections.push_back(signalBus.Subscribe<VehicleReadyEvent>(this, &ConstructScreen::OnVehicleReady));
    _signalConnections.push_back(
        signalBus.Subscribe<CargoNotAttachedEvent>(this, &ConstructScreen::OnCargoNotAttached));
    _signalConnections.push_back(
        signalBus.Subscribe<GameSignals::PartDeletedEvent>(this, &ConstructScreen::OnPartDeleted));
    _signalConnections.push_back(
        signalBus.Subscribe<GameSignals::CargoObjectiveCheckEvent>(this, &ConstructScreen::OnCargoObjectiveCheck));

    _partById.clear();
    _availablePartsByType.clear();
    for (const GridPartInfo* entry : _allParts) {
        if (!entry) continue;
        // IDs are unique in content; should two entries share one, the first keeps it, so the
        // upgrade records cannot name one definition twice.
        if (!_partById.emplace(entry->Part().Id(), entry).second)
            Log::Error("garage: two part entries with the ID '{}'; the second is ignored", entry->Part().Id());
    }

    if (PlayerPrefsService::GetBoolValue(PlayerPrefsService::AvailablePartsSaved)) LoadParts();
    else FirstTimeLoad();
    if (PlayerPrefsService::GetBoolValue(PlayerPrefsService::IsNewLevel)) AddCargoObjectives();
    if (PlayerPrefsService::GetBoolValue(PlayerPrefsService::WasUpgradeInfoSaved)) LoadUpgradeInfo();
    else FirstTimeSetUpgradeInfo();
    CreateConstructMenu();
}

void ConstructScreen::CreateConstructMenu()
{
    _tabButtons.clear();
    _partCells.clear();
    _cellsByIdForReturningParts.clear();
    _setUpRecords.clear();
    _menuConnections.clear();
    _activeTabButton.Reset();

    Transform* buttonParent = _tabButtonParent.Get();
    Transform* pageParent = _tabParent.Get();
    if (!_tabButton || !_tabObject || !_partCellPrefab || !buttonParent || !pageParent) {
        Log::Error("garage: the menu's templates or parents are missing; the garage shows no parts");
        return;
    }

    std::set<PartType> shown;
    for (PartType type : _menuOrder) {
        const auto list = _availablePartsByType.find(type);
        if (list == _availablePartsByType.end()) continue;
        // A type listed twice would show its cells twice, and store them twice.
        if (!shown.insert(type).second) continue;

        GameObject& buttonObject = Instantiate(*_tabButton, *buttonParent);
        GameObject& page = Instantiate(*_tabObject, *pageParent);
        auto* button = buttonObject.GetComponent<ConstructTabButton>();
        // A template that makes the wrong thing leaves the menu incomplete: it is not stored then
        // (see _menuBuilt), so the player's inventory outlives the broken content.
        if (!button) {
            Log::Error("garage: the tab button template makes no ConstructTabButton; the menu stops here");
            GameObject::Destroy(&buttonObject);
            GameObject::Destroy(&page);
            return;
        }
        Offset(buttonObject, _layout.tabStep * static_cast<float>(_tabButtons.size()));
        button->Construct(_tabSprite.Active(), _tabSprite.Deactive(), page, ToString(type));
        _menuConnections.push_back(button->ButtonClicked().Connect(
            Event<ConstructTabButton&>::Handler::Method(this, &ConstructScreen::OnTabButtonClicked)));
        _tabButtons.emplace_back(button);

        int index = 0;
        for (const PartPosition& entry : list->second) {
            GameObject& cellObject = Instantiate(*_partCellPrefab, page.transform());
            auto* cell = cellObject.GetComponent<ConstructPartCell>();
            if (!cell) {
                Log::Error("garage: the part cell template makes no ConstructPartCell; the menu stops here");
                GameObject::Destroy(&cellObject);
                return;
            }
            const int perRow = std::max(1, _layout.cellsPerRow);
            Offset(cellObject, _layout.cellStep * static_cast<float>(index % perRow) +
                                   _layout.rowStep * static_cast<float>(index / perRow));
            ++index;
            cell->Construct(*entry.PartInfo, entry.Quantity, _moneyCounter.Get());
            _menuConnections.push_back(cell->ButtonClickedEvent().Connect(
                Event<const PartTemplate&>::Handler::Method(this, &ConstructScreen::ButtonOnButtonClickedEvent)));
            _menuConnections.push_back(
                cell->UpgradeBought().Connect(Event<>::Handler::Method(this, &ConstructScreen::WriteUpgradeInfo)));
            _partCells.emplace_back(cell);
            _cellsByIdForReturningParts[entry.PartInfo->Part().Id()] = cell;
            _setUpRecords.emplace_back(entry.PartInfo->Part().Id(), entry.Quantity);
        }
    }
    for (const auto& [type, list] : _availablePartsByType)
        if (!shown.contains(type))
            Log::Warn("garage: {} {} part(s) have no tab in the menu order and are not kept", list.size(),
                      ToString(type));

    // The first tab shows; every other starts hidden, whatever state its template left it in.
    for (std::size_t i = 0; i < _tabButtons.size(); ++i) {
        ConstructTabButton* button = _tabButtons[i].Get();
        if (!button) continue;
        if (i == 0) button->Activate();
        else button->Deactivate();
    }
    if (!_tabButtons.empty()) _activeTabButton = _tabButtons.front();
    _menuBuilt = true;
}

void ConstructScreen::OnTabButtonClicked(ConstructTabButton& button)
{
    if (ConstructTabButton* active = _activeTabButton.Get()) active->Deactivate();
    _activeTabButton = &button;
    button.Activate();
}

std::optional<Vector2> ConstructScreen::GetFirstCellScreenPosition() const
{
    if (_partCells.empty()) return std::nullopt;
    const ConstructPartCell* cell = _partCells.front().Get();
    const Image* icon = cell ? cell->PartIcon() : nullptr;
    if (!icon) return std::nullopt;
    const Rect rect = icon->screenRect();
    return rect.min + rect.size * icon->rectTransform.pivot;
}

bool ConstructScreen::CheckCargoStartCondition() const
{
    for (const Ref<ConstructPartCell>& ref : _partCells) {
        const ConstructPartCell* cell = ref.Get();
        if (cell && cell->PartToSpawn() && cell->PartToSpawn()->Part().Type() == PartType::Cargo &&
            cell->AvailableQuantity() > 0)
            return false;
    }
    return true;
}

void ConstructScreen::OnStartButtonClick()
{
    // Once the vehicle is ready the garage is done; a late click must not assemble it again.
    if (_wasSaved || !_vehicleConstructor) return;
    _vehicleConstructor->AssembleVehicle();
}

void ConstructScreen::OnCargoObjectiveCheck()
{
    if (_vehicleConstructor) _vehicleConstructor->ObjectiveCheckResponce(CheckCargoStartCondition());
}

void ConstructScreen::OnCargoNotAttached(CargoNotAttachedEvent&)
{
    _tipCor.Stop();
    _tipCor = StartCoroutine(TipFadeCor(_tipShowTime));
}

Coroutine ConstructScreen::TipFadeCor(float time)
{
    Ref<Text> tip = _cargoTipText;
    if (!tip) co_return;
    tip->gameObject().SetActive(true);
    tip->color.a = 1.0f;
    float t = 0.0f;
    if (!(time > 0.0f)) {
        tip->gameObject().SetActive(false);
        co_return;
    }
    do {
        tip->color.a = Math::Lerp(1.0f, 0.0f, t / time);
        co_await NextFrame{};
        if (!tip) co_return;
        t += Time::deltaTime();
    } while (t < time);
    tip->gameObject().SetActive(false);
}

void ConstructScreen::OnVehicleReady(VehicleReadyEvent&)
{
    // Inventory and upgrade levels are written beside the balance spent for them and the layout
    // the spawner writes; the vehicle's assembly saves them all at once after every listener.
    WriteParts(SerializeParts());
    WriteUpgradeInfo();
    _wasSaved = true;
    Hide();
}

void ConstructScreen::OnDestroy()
{
    if (!_constructed || _wasSaved) return;
    // The scene ends without a ready vehicle (the player quit in the garage). The layout on the
    // grid is stored only when a vehicle becomes ready, so the next scene restores the layout
    // this one started from: the inventory that belongs with it is the one set-up made, merged
    // grants and the level's cargo included, not the counts of this garage's edits. It is kept
    // by the screen itself, since the cells are torn down before it. Upgrades bought here were
    // written with their price; this save makes both permanent.
    WriteParts(Json::WriteList(_setUpRecords));
    SaveStore("the garage closed");
}

void ConstructScreen::ButtonOnButtonClickedEvent(const PartTemplate& part)
{
    if (_partSpawner && _partSpawner->Spawn(part)) return;
    // Refused (a second cabin): the unit the press took goes back.
    ReturnUnit(part.info ? part.info->Id() : std::string());
}

void ConstructScreen::OnPartDeleted(GameSignals::PartDeletedEvent& evt) { ReturnUnit(evt.Id); }

void ConstructScreen::ReturnUnit(const std::string& id)
{
    const auto found = _cellsByIdForReturningParts.find(id);
    ConstructPartCell* cell = found == _cellsByIdForReturningParts.end() ? nullptr : found->second.Get();
    if (!cell) {
        Log::Error("Returning part not found in pool.");
        return;
    }
    cell->ReturnDeleted();
}

}  // namespace bc
