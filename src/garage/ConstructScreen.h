#pragma once
// The garage screen. It owns the player's inventory of parts that are not on the grid (which
// part definitions the player has, and how many units of each are free), shows it as a menu
// with a tab per part type and a cell per part, hands a unit to the spawner when a cell is
// pressed and takes units back when parts leave the grid, applies and stores the upgrade level
// of every definition, answers the cargo check when start is pressed, and fades in a tip when
// the cargo is not attached.
//
// It owns three stored values and their formats, each a list of compact JSON records joined by
// ";" with a bool key that says it was written:
//   "AvailableSavedParts" ("AvailablePartsSaved"): one SerializedPartData per cell, in menu
//       order, zero quantities included.
//   "AddedParts" ("IsNewPartsAdded"): the lootbox's grants, merged once at the next set-up.
//   "UpgradeInfo" ("WasUpgradeInfoSaved"): one UpgradeInfo per definition, in _allParts order.
// A stored record that cannot be used (unknown ID, not a record, empty text) is skipped with
// one log line; the rest loads.
//
// Money and upgrades are stored together: a purchase writes the upgrade records at once, right
// after the balance (neither is saved by itself), so every save of the store holds both. When
// the vehicle is ready the inventory is written, not saved, beside the layout the spawner
// writes: the assembly's one save after the ready signal stores grid and inventory together.
//
// Section index: ConstructScreen.cpp holds set-up, menu, start and the tip; the stored values
// are read and written in ConstructScreenStorage.cpp.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Connection.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/core/SequenceHandle.h"
#include "engine/di/IInjectable.h"
#include "engine/json/Json.h"
#include "engine/math/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "garage/ConstructTabButton.h"
#include "garage/SerializedPartData.h"
#include "garage/UIScreen.h"
#include "messaging/GameEvents.h"
#include "messaging/GameSignals.h"
#include "parts/PartType.h"

namespace bc {

class ConstructMoneyCounter;
class ConstructPartCell;
class GridPartInfo;
class IGridPartSpawner;
class IVehicleConstructor;
class ObjectTemplate;
class PartTemplate;
class SignalBus;

class ConstructScreen final : public UIScreen, public IInjectable {
public:
    // An inventory entry: a part definition and the units of it that are not on the grid.
    struct PartPosition {
        PartPosition(const GridPartInfo& partInfo, std::int32_t quantity) : PartInfo(&partInfo), Quantity(quantity) {}
        const GridPartInfo* PartInfo;  // content, outlives the scene
        std::int32_t Quantity = 0;
    };
    // The tab backgrounds (the engine's sprites are fill colours).
    class TabSprites {
    public:
        TabSprites() = default;
        TabSprites(Color active, Color deactive) : _active(active), _deactive(deactive) {}
        Color Active() const { return _active; }
        Color Deactive() const { return _deactive; }

    private:
        Color _active = Color::Rgb(255, 184, 28);
        Color _deactive = Color::Rgb(74, 96, 132);
    };
    // The cargo a level hands out.
    class LevelCargoObjective {
    public:
        LevelCargoObjective() = default;
        explicit LevelCargoObjective(std::vector<PartPosition> cargos) : _cargos(std::move(cargos)) {}
        const std::vector<PartPosition>& Cargos() const { return _cargos; }

    private:
        std::vector<PartPosition> _cargos;
    };
    // The stored upgrade level of one definition: {"_partId":"wheel_small","_upgradeLevel":2}.
    class UpgradeInfo {
    public:
        UpgradeInfo() = default;
        UpgradeInfo(std::string partId, std::int32_t upgradeLevel)
            : _partId(std::move(partId)), _upgradeLevel(upgradeLevel)
        {
        }
        const std::string& PartId() const { return _partId; }
        std::int32_t UpgradeLevel() const { return _upgradeLevel; }
        BC_JSON_RECORD_FRIEND(UpgradeInfo, _partId, _upgradeLevel)

    private:
        std::string _partId;
        std::int32_t _upgradeLevel = 0;
    };
    // Where the screen puts what it makes, added to each template's own placement (reference
    // units): tab button k and cell k of a page move k steps on; cells wrap into rows.
    struct MenuLayout {
        Vector2 tabStep{240, 0};
        Vector2 cellStep{300, 0};
        Vector2 rowStep{0, -380};
        int cellsPerRow = 3;
    };

    // Scene builder side: the editor's fields. Every list and template is content, which
    // outlives the scene; the widgets are objects of this scene.
    void SetStartButton(Button* startButton);
    void SetAllParts(std::vector<const GridPartInfo*> allParts) { _allParts = std::move(allParts); }
    void SetFirstTimeParts(std::vector<PartPosition> firstTimeParts) { _firstTimeParts = std::move(firstTimeParts); }
    void SetCargoObjectives(std::vector<LevelCargoObjective> cargoObjectives)
    {
        _cargoObjectives = std::move(cargoObjectives);
    }
    void SetCargoTipText(Text* cargoTipText) { _cargoTipText = cargoTipText; }
    void SetTipShowTime(float tipShowTime) { _tipShowTime = tipShowTime; }
    void SetMoneyCounter(ConstructMoneyCounter* moneyCounter);
    void SetMenuOrder(std::vector<PartType> menuOrder) { _menuOrder = std::move(menuOrder); }
    // Builds an object with a ConstructTabButton; placed under `parent`.
    void SetTabButtonTemplate(const ObjectTemplate* tabButton, Transform* parent);
    void SetTabSprite(TabSprites tabSprite) { _tabSprite = tabSprite; }
    // Builds one tab page (expected to start inactive); placed under `parent`.
    void SetTabObjectTemplate(const ObjectTemplate* tabObject, Transform* parent);
    // Builds an object with a ConstructPartCell; placed under its tab page.
    void SetPartCellTemplate(const ObjectTemplate* partCellPrefab) { _partCellPrefab = partCellPrefab; }
    void SetMenuLayout(const MenuLayout& layout) { _layout = layout; }

    void Construct(DiContainer& container) override;
    void Construct(IGridPartSpawner& partSpawner, IVehicleConstructor& vehicleConstructor, SignalBus& signalBus);
    void Awake() override;
    void OnDestroy() override;

    // False while a cargo cell still has a unit to place: all cargo must be on the grid.
    bool CheckCargoStartCondition() const;
    // The screen position (pixels) of the first cell's icon; none when the menu has no cell.
    std::optional<Vector2> GetFirstCellScreenPosition() const;

    void OnVehicleReady(VehicleReadyEvent& evt);
    void OnCargoNotAttached(CargoNotAttachedEvent& evt);
    void OnPartDeleted(GameSignals::PartDeletedEvent& evt);
    void OnCargoObjectiveCheck();
    void OnStartButtonClick();
    void OnTabButtonClicked(ConstructTabButton& button);
    void ButtonOnButtonClickedEvent(const PartTemplate& part);

    // Read side, for the tutorial, tools and tests.
    const std::map<PartType, std::vector<PartPosition>>& AvailablePartsByType() const { return _availablePartsByType; }
    const std::vector<Ref<ConstructPartCell>>& PartCells() const { return _partCells; }
    const std::vector<Ref<ConstructTabButton>>& TabButtons() const { return _tabButtons; }
    ConstructTabButton* ActiveTabButton() const { return _activeTabButton.Get(); }
    bool WasSaved() const { return _wasSaved; }
    // The texts as they would be stored now.
    std::string SerializeParts() const;
    std::string SerializeUpgradeInfo() const;

private:
    // Set-up (ConstructScreenStorage.cpp).
    void LoadParts();
    void FirstTimeLoad();
    void AddCargoObjectives();
    void LoadUpgradeInfo();
    void FirstTimeSetUpgradeInfo();
    void AddPart(const GridPartInfo& partInfo, std::int32_t quantity, const char* source);
    PartPosition* FindEntry(const GridPartInfo& partInfo);
    const GridPartInfo* FindPart(const std::string& id) const;
    // Storing (ConstructScreenStorage.cpp). Write* writes without saving the store.
    void WriteParts(const std::string& text);
    void WriteUpgradeInfo();
    void SaveStore(const char* when);

    // Menu (ConstructScreen.cpp).
    void CreateConstructMenu();
    void ReturnUnit(const std::string& id);
    Coroutine TipFadeCor(float time);

    Ref<Button> _startButton;
    std::vector<const GridPartInfo*> _allParts;
    std::vector<PartPosition> _firstTimeParts;
    std::vector<LevelCargoObjective> _cargoObjectives;
    Ref<Text> _cargoTipText;
    float _tipShowTime = 2.0f;
    Ref<ConstructMoneyCounter> _moneyCounter;
    std::vector<PartType> _menuOrder;
    const ObjectTemplate* _tabButton = nullptr;
    Ref<Transform> _tabButtonParent;
    TabSprites _tabSprite;
    const ObjectTemplate* _tabObject = nullptr;
    Ref<Transform> _tabParent;
    const ObjectTemplate* _partCellPrefab = nullptr;
    MenuLayout _layout;
    SequenceHandle _tipCor;
    // Scene services; the container outlives every object of the scene.
    IGridPartSpawner* _partSpawner = nullptr;
    IVehicleConstructor* _vehicleConstructor = nullptr;
    SignalBus* _signalBus = nullptr;
    std::map<std::string, const GridPartInfo*> _partById;
    std::map<PartType, std::vector<PartPosition>> _availablePartsByType;
    Ref<ConstructTabButton> _activeTabButton;
    std::vector<Ref<ConstructTabButton>> _tabButtons;
    std::vector<Ref<ConstructPartCell>> _partCells;
    std::map<std::string, Ref<ConstructPartCell>> _cellsByIdForReturningParts;
    bool _wasSaved = false;

    bool _constructed = false;
    // The menu was made whole from the templates. Without it the screen lacks cells, and
    // writing their records would store a part of the inventory over the player's.
    bool _menuBuilt = false;
    // The inventory as set-up made it, one record per cell: what a scene left without a ready
    // vehicle stores (see OnDestroy), and what a lost cell falls back to.
    std::vector<SerializedPartData> _setUpRecords;
    Connection _startConnection;
    std::vector<Connection> _signalConnections;
    std::vector<Connection> _menuConnections;  // tabs' and cells' events
};

}  // namespace bc
