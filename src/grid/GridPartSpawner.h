#pragma once
// Owns the part objects of the garage: makes them (from the menu, the saved layout or the
// starter layout), wires their gestures to the mover, removes them when deleted, keeps the main
// part, totals the vehicle's stats, and stores the layout when the vehicle is ready.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Connection.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "grid/GridPartInfo.h"
#include "grid/IGridPartSpawner.h"
#include "grid/MainGridPart.h"
#include "grid/SpawnablePart.h"

namespace bc {

class GridVisual;
class IGridInfoHandler;
class IGridPartMover;
class IPressInputHandler;
class IUniqueIDProvider;
class SignalBus;

class GridPartSpawner final : public IGridPartSpawner {
public:
    class Settings {
    public:
        Settings(const PartTemplate& mainPrefab, std::vector<const GridPartInfo*> availableParts,
                 std::vector<SpawnablePart> tutorialBuild)
            : _mainPrefab(&mainPrefab), _availableParts(std::move(availableParts)), _tutorialBuild(std::move(tutorialBuild))
        {
        }
        const PartTemplate& MainPrefab() const { return *_mainPrefab; }
        const std::vector<const GridPartInfo*>& AvailableParts() const { return _availableParts; }
        const std::vector<SpawnablePart>& TutorialBuild() const { return _tutorialBuild; }

    private:
        const PartTemplate* _mainPrefab;  // owned by the content, like the lists' entries
        std::vector<const GridPartInfo*> _availableParts;
        std::vector<SpawnablePart> _tutorialBuild;
    };

    GridPartSpawner(IPressInputHandler& inputManager, IUniqueIDProvider& idProvider, IGridPartMover& partMover,
                    const Settings& settings, GridVisual& view, IGridInfoHandler& gridInfoHandler, SignalBus& signalBus);

    bool Spawn(const PartTemplate& part) override;
    MainGridPart* MainPart() const override { return _mainPart.Get(); }
    std::vector<Ref<GridPart>>& SpawnedParts() override { return _spawnedParts; }
    const Stats& CurrentStats() const override { return _currentStats; }
    void SubscribeStatsUpdated(Event<>::Handler handler) override { _statsUpdated.Subscribe(std::move(handler)); }
    void UnsubscribeStatsUpdated(const Event<>::Handler& handler) override { _statsUpdated.Unsubscribe(handler); }
    void ConstructFirstVehicle() override;

    // The stored layout as it would be written now (for tests and tools).
    std::string SerializeLayout() const;

private:
    GridPart& SpawnPart(const PartTemplate& prefab);
    void WireGestures(GridPart& part);
    void SpawnedPartOnPartPressEvent(GridPart& part);
    void SpawnedPartOnPartDragEvent(GridPart& part);
    void CurrentPartOnDeleteEvent(GridPart& part);
    void OnVehicleReady();
    void UpdateStats();
    void Load();
    void WriteLayout();
    void AssignId(GridPart& part);

    IPressInputHandler& _inputManager;
    GridVisual& _view;
    IGridInfoHandler& _gridInfoHandler;
    SignalBus& _signalBus;
    const Settings& _settings;
    std::vector<Ref<GridPart>> _spawnedParts;
    Ref<GridPart> _currentPart;
    Ref<MainGridPart> _mainPart;
    IUniqueIDProvider& _idProvider;
    IGridPartMover& _partMover;
    std::map<std::string, const GridPartInfo*> _availableParts;
    Stats _currentStats;
    Event<> _statsUpdated;
    // The spawned parts' delete, press and drag events; a deleted part's go with it.
    std::vector<std::pair<Ref<GridPart>, Connection>> _partConnections;
    Connection _vehicleReadyConnection;  // last, so it ends first
};

}  // namespace bc
