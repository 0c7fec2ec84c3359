#include "grid/GridPartSpawner.h"

#include <algorithm>

#include "messaging/GameEvents.h"
#include "messaging/GameSignals.h"
#include "services/GridVisual.h"
#include "engine/core/Log.h"
#include "engine/di/SignalBus.h"
#include "engine/json/Json.h"
#include "grid/IGridInfoHandler.h"
#include "grid/IGridPartMover.h"
#include "grid/PartTemplate.h"
#include "grid/SavablePart.h"
#include "services/IPressInputHandler.h"
#include "services/IUniqueIDProvider.h"
#include "services/PlayerPrefsService.h"
#include "parts/CarPart.h"
#include "parts/PartInfo.h"

namespace bc {
namespace {

using Handler = GridPart::PartHandler;

// The offsets of a template after `turns` clockwise quarter turns.
std::vector<Vector2Int> Turned(std::vector<Vector2Int> offsets, int turns)
{
    for (int i = 0; i < turns; ++i)
        for (Vector2Int& d : offsets) d = GridPart::QuarterTurn(d);
    return offsets;
}

// The vehicle's main part is its cabin. The content admits the main template as the only Cabin
// (and builds a Cabin as a MainGridPart), so the kind tells the main part alike in the menu, in
// a restored layout and in the starter layout.
bool IsMainPart(const PartInfo& definition) { return definition.Type() == PartType::Cabin; }

// The skipped records of one load, told one line each up to a few and then counted: a layout
// damaged into thousands of copies must not flood the log with thousands of lines.
class LayoutSkips {
public:
    static constexpr int LinesTold = 10;

    template <class... A>
    void Add(fmt::format_string<A...> format, A&&... args)
    {
        if (++_count <= LinesTold) Log::Warn(format, std::forward<A>(args)...);
    }
    void Finish() const
    {
        if (_count > LinesTold)
            Log::Warn("saved layout: ... and {} more records skipped like these", _count - LinesTold);
    }

private:
    int _count = 0;
};

}  // namespace

GridPartSpawner::GridPartSpawner(IPressInputHandler& inputManager, IUniqueIDProvider& idProvider,
                                 IGridPartMover& partMover, const Settings& settings, GridVisual& view,
                                 IGridInfoHandler& gridInfoHandler, SignalBus& signalBus)
    : _inputManager(inputManager),
      _view(view),
      _gridInfoHandler(gridInfoHandler),
      _signalBus(signalBus),
      _settings(settings),
      _idProvider(idProvider),
      _partMover(partMover)
{
    _vehicleReadyConnection = _signalBus.Subscribe<VehicleReadyEvent>([this] { OnVehicleReady(); });
    if (PlayerPrefsService::GetBoolValue(PlayerPrefsService::PartsSaved)) Load();
    _currentStats = {{CarPartStatsType::POWER, 0}, {CarPartStatsType::ENERGY, 0}, {CarPartStatsType::WEIGHT, 0}};
    UpdateStats();
}

void GridPartSpawner::AssignId(GridPart& part) { part.SetId(_idProvider.GetID(part.Id())); }

GridPart& GridPartSpawner::SpawnPart(const PartTemplate& prefab)
{
    Transform* spawnPoint = _view.SpawnPoint() ? _view.SpawnPoint() : _view.GridTransform();
    GridPart& part = prefab.Spawn(*spawnPoint);
    part.transform().SetParent(_view.GridTransform(), true);
    _currentPart = &part;
    part.Construct(_inputManager);
    AssignId(part);
    _spawnedParts.emplace_back(&part);
    _partConnections.emplace_back(
        &part, part.PartDeleteEvent().Connect(Handler::Method(this, &GridPartSpawner::CurrentPartOnDeleteEvent)));
    if (IsMainPart(part.GetCarPart().Info())) _mainPart = dynamic_cast<MainGridPart*>(&part);
    return part;
}

void GridPartSpawner::WireGestures(GridPart& part)
{
    _partConnections.emplace_back(
        &part, part.PartPressEvent().Connect(Handler::Method(this, &GridPartSpawner::SpawnedPartOnPartPressEvent)));
    _partConnections.emplace_back(
        &part, part.PartDragEvent().Connect(Handler::Method(this, &GridPartSpawner::SpawnedPartOnPartDragEvent)));
}

bool GridPartSpawner::Spawn(const PartTemplate& prefab)
{
    if (prefab.info && IsMainPart(*prefab.info) && MainPart()) return false;
    GridPart& part = SpawnPart(prefab);
    WireGestures(part);
    part.ForcedMove();
    _partMover.Move(part);
    UpdateStats();
    return true;
}

void GridPartSpawner::SpawnedPartOnPartPressEvent(GridPart& part) { _partMover.Rotate(part); }
void GridPartSpawner::SpawnedPartOnPartDragEvent(GridPart& part) { _partMover.Move(part); }

void GridPartSpawner::CurrentPartOnDeleteEvent(GridPart& part)
{
    std::erase_if(_partConnections, [&](const auto& e) { return e.first == &part || !e.first; });  // ends them
    std::erase_if(_spawnedParts, [&](const Ref<GridPart>& r) { return r.Get() == &part || !r; });
    GameSignals::PartDeletedEvent deleted;
    deleted.Id = part.GetCarPart().Info().Id();
    _signalBus.Fire(deleted);
    // DeletePart destroys the object too; destruction is deferred and asking twice is harmless.
    GameObject::Destroy(&part.gameObject());
    // The object lives until the end of the frame: total without it now.
    UpdateStats();
}

void GridPartSpawner::UpdateStats()
{
    for (auto& entry : _currentStats) entry.second = 0;
    for (const auto& ref : _spawnedParts) {
        const GridPart* part = ref.Get();
        if (!part || part->gameObject().destroyRequested()) continue;
        const PartInfo& info = part->GetCarPart().Info();
        // The product in 32-bit float, truncated toward zero: a weight of 0.53 adds 52.
        const float weight = info.Weight() * 100.0f;
        _currentStats[CarPartStatsType::WEIGHT] += static_cast<int>(weight);
        switch (RequireValid(info.Type())) {
        case PartType::Wheel: _currentStats[CarPartStatsType::POWER] += static_cast<int>(info.Power()); break;
        case PartType::Cabin:
        case PartType::Energy: _currentStats[CarPartStatsType::ENERGY] += static_cast<int>(info.Energy()); break;
        case PartType::Block:
        case PartType::Cargo: break;
        }
    }
    _statsUpdated.Raise("StatsUpdated");
}

void GridPartSpawner::Load()
{
    _availableParts.clear();
    for (const GridPartInfo* entry : _settings.AvailableParts()) _availableParts[entry->Part().Id()] = entry;

    const std::string stored = PlayerPrefsService::GetStringValue(PlayerPrefsService::PlayerSavedParts);
    const bool isNewLevel = PlayerPrefsService::GetBoolValue(PlayerPrefsService::IsNewLevel);
    const Vector2Int rect = _gridInfoHandler.GridRect();
    auto inside = [&](Vector2Int c) { return c.x >= 0 && c.y >= 0 && c.x < rect.x && c.y < rect.y; };
    // The cells the records restored so far cover. Save writes one record per part and parts
    // never share a cell, so a record landing on a taken cell is a damaged (or doctored) copy:
    // thousands of parts stacked in one cell would all become bodies of the vehicle.
    std::vector<bool> taken(static_cast<std::size_t>(std::max(rect.x, 0) * std::max(rect.y, 0)), false);
    auto cellIndex = [&](Vector2Int c) { return static_cast<std::size_t>(c.x * rect.y + c.y); };
    LayoutSkips skips;

    std::vector<std::string_view> pieces = Json::Split(stored);
    // Every part covers at least one cell of its own: a longer list cannot all be sound, and
    // reading it all would only cost time.
    if (pieces.size() > taken.size()) {
        Log::Warn("saved layout: {} records for a grid of {} cells; the {} past the first {} are not read",
                  pieces.size(), taken.size(), pieces.size() - taken.size(), taken.size());
        pieces.resize(taken.size());
    }

    int index = 0;
    for (std::string_view text : pieces) {
        ++index;
        SavablePart record;
        std::string error;
        if (!Json::Read(text, record, &error)) {
            skips.Add("saved layout: record {} skipped, it does not parse ({})", index, error);
            continue;
        }
        auto found = _availableParts.find(record.ID);
        if (found == _availableParts.end()) {
            skips.Add("saved layout: record {} skipped, no part kind '{}'", index, record.ID);
            continue;
        }
        const PartTemplate& prefab = found->second->Prefab();
        if (prefab.info && prefab.info->Type() == PartType::Cargo && isNewLevel) continue;
        if (prefab.info && IsMainPart(*prefab.info) && _mainPart) {
            skips.Add("saved layout: record {} skipped, a second main part '{}'", index, record.ID);
            continue;
        }
        // A damaged count must not turn the part billions of times: turns repeat every four. A
        // negative count turns it not at all, as counting the turns up to it would.
        const int turns = record.Rotation < 0 ? 0 : record.Rotation % 4;
        std::vector<Vector2Int> cells{record.GridPosition};
        for (Vector2Int d : Turned(prefab.values.additionalDimensions, prefab.values.isAllowedToRotate ? turns : 0))
            cells.push_back(record.GridPosition + d);
        if (!std::all_of(cells.begin(), cells.end(), inside)) {
            skips.Add("saved layout: record {} skipped, '{}' at ({}, {}) lies outside the grid", index, record.ID,
                      record.GridPosition.x, record.GridPosition.y);
            continue;
        }
        if (std::any_of(cells.begin(), cells.end(), [&](Vector2Int c) { return taken[cellIndex(c)]; })) {
            skips.Add("saved layout: record {} skipped, '{}' at ({}, {}) lies on a cell already taken", index,
                      record.ID, record.GridPosition.x, record.GridPosition.y);
            continue;
        }
        for (Vector2Int c : cells) taken[cellIndex(c)] = true;
        GridPart& part = SpawnPart(prefab);  // keeps the main part, as for a part from the menu
        WireGestures(part);
        for (int i = 0; i < turns; ++i) part.RotatePart();
        _partMover.ForcePlace(part, record.GridPosition);
    }
    skips.Finish();
}

std::string GridPartSpawner::SerializeLayout() const
{
    std::vector<std::string> records;
    for (const auto& ref : _spawnedParts) {
        const GridPart* part = ref.Get();
        if (!part) continue;
        records.push_back(Json::Write(SavablePart(part->GetCarPart().Info().Id(), part->PivotPos(), part->Rotation())));
    }
    return Json::Join(records);
}

void GridPartSpawner::WriteLayout()
{
    PlayerPrefsService::SetStringValue(PlayerPrefsService::PlayerSavedParts, SerializeLayout());
    PlayerPrefsService::SetBoolValue(PlayerPrefsService::PartsSaved, true);
}

void GridPartSpawner::OnVehicleReady()
{
    // From now on the parts belong to the vehicle: a press must not drag one out of it.
    for (auto& ref : _spawnedParts)
        if (GridPart* part = ref.Get()) part->SetGesturesEnabled(false);
    // Written, not saved: the garage writes the inventory that goes with this layout, and the
    // one save after every listener (the vehicle's assembly makes it) holds both, so a crash can
    // never store a part both on the grid and as a free unit.
    WriteLayout();
}

void GridPartSpawner::ConstructFirstVehicle()
{
    // The starter vehicle replaces whatever a stored layout put on the grid (one that could not
    // make a vehicle): its parts leave the grid's cells and the list before the starter parts
    // come, so neither the assembly nor the next save sees them.
    _partConnections.clear();
    for (const Ref<GridPart>& ref : _spawnedParts)
        if (GridPart* part = ref.Get()) {
            _gridInfoHandler.ExtractPart(*part);
            GameObject::Destroy(&part->gameObject());
        }
    _spawnedParts.clear();
    _mainPart.Reset();
    for (const SpawnablePart& entry : _settings.TutorialBuild()) {
        GridPart& part = entry.Info().Prefab().Spawn(*_view.GridTransform());
        part.Construct(_inputManager);
        AssignId(part);
        _partMover.ForcePlace(part, entry.GridPosition());
        if (IsMainPart(part.GetCarPart().Info())) _mainPart = dynamic_cast<MainGridPart*>(&part);
        _spawnedParts.emplace_back(&part);
    }
}

}  // namespace bc
