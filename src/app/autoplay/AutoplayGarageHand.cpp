#include "app/autoplay/AutoplayGarageHand.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SceneContext.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIElement.h"
#include "garage/ConstructMoneyCounter.h"
#include "garage/ConstructPartCell.h"
#include "garage/ConstructScreen.h"
#include "garage/ConstructTabButton.h"
#include "garage/ConstructUpgradeButton.h"
#include "grid/GridPart.h"
#include "grid/GridPartInfo.h"
#include "grid/GridPartMover.h"
#include "grid/IGridInfoHandler.h"
#include "grid/IGridPartSpawner.h"
#include "grid/MainGridPart.h"
#include "parts/PartInfo.h"
#include "parts/PartType.h"
#include "services/ICameraTransformer.h"

namespace bc {
namespace {

// A press on a part that is already on the grid must be held this long past the part's own
// press-to-drag time before it moves (a shorter one is a tap, which turns the part).
constexpr float HoldMargin = 0.1f;
constexpr float FrameTime = 1.0f / 60.0f;
// Taps on upgrade buttons per garage: a tap that buys nothing (the purchase refused) must not
// keep the bot tapping the same button for ever.
constexpr int MaxUpgradeTaps = 16;
// The order in which upgrades are bought (see the header).
constexpr PartType UpgradePriority[] = {PartType::Wheel, PartType::Cargo, PartType::Energy, PartType::Cabin,
                                        PartType::Block};
// Gestures per garage: a full build takes a few dozen (every unit tried on a few cells); far
// more means something on screen never answers, and the bot says so instead of looping.
constexpr int MaxGestures = 400;
// A finger kept this far inside the window edges still lands where it is aimed.
constexpr float ScreenMargin = 8.0f;

Vector2 Centre(const UIElement& element)
{
    const Rect r = element.screenRect();
    return r.min + r.size * 0.5f;
}

PartType TypeOf(const GridPart& part) { return part.GetCarPart().Info().Type(); }
bool IsCargo(const GridPart& part) { return TypeOf(part) == PartType::Cargo; }

// The cells a part covers on the grid: its pivot and its offsets from it.
std::vector<Vector2Int> CellsOf(const GridPart& part)
{
    std::vector<Vector2Int> cells{part.PivotPos()};
    for (const Vector2Int& offset : part.AdditionalDimensions()) cells.push_back(part.PivotPos() + offset);
    return cells;
}

bool Placed(const GridPart& part) { return part.IsOnGrid() && !part.gameObject().destroyRequested(); }

// The parts that ride with the cabin, the cabin among them: everything the grid connects to it
// through other parts, as the assembly gathers them.
std::set<const GridPart*> ConnectedParts(IGridPartSpawner& spawner, IGridInfoHandler& grid)
{
    std::set<const GridPart*> connected;
    std::vector<const GridPart*> open;
    if (const GridPart* main = spawner.MainPart()) {
        connected.insert(main);
        open.push_back(main);
    }
    while (!open.empty()) {
        const GridPart* part = open.back();
        open.pop_back();
        for (const GridPart* next : grid.GetAllConnectedTo(*part))
            if (next && connected.insert(next).second) open.push_back(next);
    }
    return connected;
}

const PartInfo* PartOf(const ConstructPartCell& cell)
{
    return cell.PartToSpawn() ? &cell.PartToSpawn()->Part() : nullptr;
}

// The first cell of `type` with a unit to place, in menu order, leaving out the kinds in `skip`.
ConstructPartCell* CellToEmpty(const ConstructScreen& screen, PartType type, const std::set<std::string>& skip)
{
    for (const Ref<ConstructPartCell>& ref : screen.PartCells()) {
        ConstructPartCell* cell = ref.Get();
        const PartInfo* part = cell ? PartOf(*cell) : nullptr;
        if (part && cell->AvailableQuantity() > 0 && part->Type() == type && !skip.count(part->Id())) return cell;
    }
    return nullptr;
}

}  // namespace

void AutoplayGarageHand::Reset(int misses)
{
    *this = AutoplayGarageHand{};
    _withEnergy = misses % 2 == 0;
}

AutoplayGarageHand::Status AutoplayGarageHand::Step(Scene& scene, std::vector<PointerEvent>& out)
{
    if (_gesture.Active()) {
        out.push_back(_gesture.events[_gesture.next++]);
        return Status::Working;
    }
    auto* context = scene.FindObjectOfType<SceneContext>(true);
    if (!context) {
        _problem = "the garage has no composition root to look at";
        return Status::Stuck;
    }
    if (_gestures >= MaxGestures) {
        _problem = fmt::format("{} gestures in the garage did not get the vehicle ready", _gestures);
        return Status::Stuck;
    }
    const Status status = PlanNext(scene, context->container());
    if (status == Status::Working) ++_gestures;
    return status;
}

AutoplayGarageHand::Status AutoplayGarageHand::PlanNext(Scene& scene, DiContainer& container)
{
    auto* spawner = container.TryResolve<IGridPartSpawner>();
    auto* camera = container.TryResolve<ICameraTransformer>();
    auto* grid = container.TryResolve<IGridInfoHandler>();
    auto* screen = scene.FindObjectOfType<ConstructScreen>(true);
    if (!spawner || !camera || !grid || !screen) {
        _problem = "the garage lacks its spawner, grid or construct screen";
        return Status::Stuck;
    }
    const auto* mover = container.TryResolve<GridPartMover::Settings>();
    const GarageView view{*screen,
                          *spawner,
                          *camera,
                          *grid,
                          mover ? mover->TouchPositionOffset() : Vector2{0, 0},
                          ConnectedParts(*spawner, *grid)};

    // What already rides along, and the first part on the grid that does not.
    int riding = 0;
    int cargo = 0;
    GridPart* unconnected = nullptr;
    for (const Ref<GridPart>& ref : spawner->SpawnedParts()) {
        GridPart* part = ref.Get();
        if (!part || !Placed(*part) || part == spawner->MainPart()) continue;
        if (view.riding.count(part)) {
            ++riding;
            if (IsCargo(*part)) ++cargo;
        } else if (!unconnected) {
            unconnected = part;
        }
    }
    // A unit that landed connected ends the search for its cell.
    if (riding > _ridingParts) _tried.clear();
    _ridingParts = riding;
    _unitsPlaced = cargo;

    if (unconnected) {
        // A part on the grid that does not ride with the vehicle goes somewhere else first; a
        // wheel rides only under a part, where the layout had one, so it goes back to its cell.
        const std::string id = unconnected->GetCarPart().Info().Id();
        const std::optional<Vector2Int> target = TypeOf(*unconnected) == PartType::Wheel ? std::nullopt
                                                                                         : NextTarget(view);
        if (target) {
            Log::Debug("autoplay: moving unconnected {} to ({}, {})", id, target->x, target->y);
            HoldAndDrag(view, *unconnected, DropPointFor(view, *target));
            return Status::Working;
        }
        if (IsCargo(*unconnected)) {
            _problem = "no free grid cell above the vehicle takes the cargo";
            return Status::Stuck;
        }
        const std::optional<Vector2> off = OffGridPoint(view);
        if (!off) {
            _problem = fmt::format("{} rides nowhere and there is no place off the grid to give it back", id);
            return Status::Stuck;
        }
        Log::Debug("autoplay: giving {} back, it fits nowhere", id);
        _leftAlone.insert(id);
        _tried.clear();
        HoldAndDrag(view, *unconnected, *off);
        return Status::Working;
    }

    if (PlanWheels(view)) return Status::Working;
    // Energy parts a stored layout brought along make way for the cargo first.
    if (!_energyCleared) {
        if (PlanEnergyBack(view)) return Status::Working;
        _energyCleared = true;
    }
    if (ConstructPartCell* cell = CellToEmpty(*screen, PartType::Cargo, {})) {
        if (PlanUnit(view, *cell)) return Status::Working;
        _problem = "no free grid cell above the vehicle takes the cargo";
        return Status::Stuck;
    }
    if (_withEnergy) {
        while (ConstructPartCell* cell = CellToEmpty(*screen, PartType::Energy, _leftAlone)) {
            if (PlanUnit(view, *cell)) return Status::Working;
            _leftAlone.insert(PartOf(*cell)->Id());
            _tried.clear();
        }
    }
    if (PlanUpgrade(scene, view)) return Status::Working;
    return Status::Done;
}

bool AutoplayGarageHand::PlanWheels(const GarageView& view)
{
    // The strongest wheel the menu has a unit of.
    ConstructPartCell* strongest = nullptr;
    for (const Ref<ConstructPartCell>& ref : view.screen.PartCells()) {
        ConstructPartCell* cell = ref.Get();
        const PartInfo* part = cell ? PartOf(*cell) : nullptr;
        if (!part || part->Type() != PartType::Wheel || cell->AvailableQuantity() <= 0 || !cell->PartIcon()) continue;
        if (!strongest || part->Power() > PartOf(*strongest)->Power()) strongest = cell;
    }

    if (_wheelSlot) {
        // The weaker wheel went back to its cell: the stronger one takes its place.
        if (!strongest) {
            _wheelSlot.reset();
            return false;
        }
        if (ShowCellOf(view, *strongest)) return true;
        const Vector2Int slot = *std::exchange(_wheelSlot, std::nullopt);
        Log::Debug("autoplay: putting {} at ({}, {})", PartOf(*strongest)->Id(), slot.x, slot.y);
        Drag(Centre(*strongest->PartIcon()), DropPointFor(view, slot));
        return true;
    }
    if (!strongest) return false;

    // The weakest wheel on the vehicle, the first of equals in creation order.
    const GridPart* weakest = nullptr;
    for (const Ref<GridPart>& ref : view.spawner.SpawnedParts()) {
        const GridPart* part = ref.Get();
        if (!part || !Placed(*part) || TypeOf(*part) != PartType::Wheel || !view.riding.count(part)) continue;
        if (_wheelSlotsTried.count({part->PivotPos().x, part->PivotPos().y})) continue;
        if (!weakest || part->GetCarPart().Info().Power() < weakest->GetCarPart().Info().Power()) weakest = part;
    }
    if (!weakest || weakest->GetCarPart().Info().Power() >= PartOf(*strongest)->Power()) return false;
    const std::optional<Vector2> off = OffGridPoint(view);
    if (!off) return false;
    const Vector2Int slot = weakest->PivotPos();
    Log::Debug("autoplay: swapping {} at ({}, {}) for {}", weakest->GetCarPart().Info().Id(), slot.x, slot.y,
               PartOf(*strongest)->Id());
    _wheelSlotsTried.insert({slot.x, slot.y});
    _wheelSlot = slot;
    HoldAndDrag(view, *weakest, *off);
    return true;
}

bool AutoplayGarageHand::PlanEnergyBack(const GarageView& view)
{
    for (const Ref<GridPart>& ref : view.spawner.SpawnedParts()) {
        const GridPart* part = ref.Get();
        if (!part || !Placed(*part) || TypeOf(*part) != PartType::Energy) continue;
        const std::optional<Vector2> off = OffGridPoint(view);
        if (!off) return false;
        Log::Debug("autoplay: giving {} back to make way for the cargo", part->GetCarPart().Info().Id());
        HoldAndDrag(view, *part, *off);
        return true;
    }
    return false;
}

bool AutoplayGarageHand::PlanUnit(const GarageView& view, ConstructPartCell& cell)
{
    Image* icon = cell.PartIcon();
    if (!icon) return false;
    if (ShowCellOf(view, cell)) return true;
    const std::optional<Vector2Int> target = NextTarget(view);
    if (!target) return false;
    Log::Debug("autoplay: taking {} to ({}, {})", PartOf(cell)->Id(), target->x, target->y);
    Drag(Centre(*icon), DropPointFor(view, *target));
    return true;
}

bool AutoplayGarageHand::PlanUpgrade(Scene& scene, const GarageView& view)
{
    if (_upgradeTaps >= MaxUpgradeTaps) return false;
    const auto* money = scene.FindObjectOfType<ConstructMoneyCounter>(true);
    if (!money) return false;
    // Only kinds that ride along: an upgrade of a part left in the menu buys nothing for the run.
    std::set<std::string> onVehicle;
    for (const GridPart* part : view.riding) onVehicle.insert(part->GetCarPart().Info().Id());

    ConstructPartCell* choice = nullptr;
    for (const PartType type : UpgradePriority) {
        int cheapest = 0;
        for (const Ref<ConstructPartCell>& ref : view.screen.PartCells()) {
            ConstructPartCell* cell = ref.Get();
            const PartInfo* part = cell ? PartOf(*cell) : nullptr;
            if (!part || part->Type() != type || !onVehicle.count(part->Id())) continue;
            ConstructUpgradeButton* button = cell->UpgradeButton();
            const int cost = part->GetNextUpgradeCost();
            if (!button || !button->IsActive() || cost <= 0 || cost > money->MoneyTotal()) continue;
            if (!choice || cost < cheapest) {
                choice = cell;
                cheapest = cost;
            }
        }
        if (choice) break;
    }
    if (!choice) return false;
    if (ShowCellOf(view, *choice)) return true;
    auto* element = choice->UpgradeButton()->GetComponent<UIElement>();
    if (!element) return false;
    Log::Debug("autoplay: buying level {} of {} for {}", PartOf(*choice)->UpgradeLevel() + 1, PartOf(*choice)->Id(),
               PartOf(*choice)->GetNextUpgradeCost());
    ++_upgradeTaps;
    Tap(Centre(*element));
    return true;
}

bool AutoplayGarageHand::ShowCellOf(const GarageView& view, const ConstructPartCell& cell)
{
    if (cell.gameObject().activeInHierarchy()) return false;
    for (const Ref<ConstructTabButton>& tab : view.screen.TabButtons()) {
        if (!tab || !tab->Tab() || !cell.transform().IsChildOf(tab->Tab()->transform())) continue;
        if (auto* element = tab->GetComponent<UIElement>()) {
            Tap(Centre(*element));
            return true;
        }
    }
    return false;
}

std::optional<Vector2Int> AutoplayGarageHand::NextTarget(const GarageView& view)
{
    const Vector2Int size = view.grid.GridRect();
    std::set<std::pair<int, int>> occupied;
    std::vector<Vector2Int> carrying;  // cells of parts connected to the cabin
    Vector2Int cabin{size.x / 2, 0};
    if (const GridPart* main = view.spawner.MainPart()) cabin = main->PivotPos();
    for (const Ref<GridPart>& ref : view.spawner.SpawnedParts()) {
        GridPart* part = ref.Get();
        if (!part || !Placed(*part)) continue;
        for (const Vector2Int& c : CellsOf(*part)) {
            occupied.insert({c.x, c.y});
            if (view.riding.count(part) && !IsCargo(*part)) carrying.push_back(c);
        }
    }
    const auto free = [&](Vector2Int c) {
        return c.x >= 0 && c.y >= 0 && c.x < size.x && c.y < size.y && !occupied.count({c.x, c.y}) &&
               !_tried.count({c.x, c.y});
    };
    // On top of the vehicle first (cargo rides best there), then beside it.
    std::vector<Vector2Int> candidates;
    for (const Vector2Int& c : carrying)
        if (free(c + Vector2Int{0, 1})) candidates.push_back(c + Vector2Int{0, 1});
    const std::size_t onTop = candidates.size();
    for (const Vector2Int& c : carrying)
        for (const Vector2Int side : {Vector2Int{-1, 0}, Vector2Int{1, 0}})
            if (free(c + side)) candidates.push_back(c + side);
    // Low first (a load high up tips the vehicle over on a bump), then nearest the cabin.
    const auto nearer = [&](Vector2Int a, Vector2Int b) {
        if (a.y != b.y) return a.y < b.y;
        const int da = std::abs(a.x - cabin.x);
        const int db = std::abs(b.x - cabin.x);
        return da != db ? da < db : a.x < b.x;
    };
    std::stable_sort(candidates.begin(), candidates.begin() + static_cast<std::ptrdiff_t>(onTop), nearer);
    std::stable_sort(candidates.begin() + static_cast<std::ptrdiff_t>(onTop), candidates.end(), nearer);
    if (candidates.empty()) return std::nullopt;
    _tried.insert({candidates.front().x, candidates.front().y});
    return candidates.front();
}

Vector2 AutoplayGarageHand::DropPointFor(const GarageView& view, Vector2Int cell)
{
    // A dragged part shows the mover's offset away from the finger: the finger goes that much
    // the other way.
    return view.camera.GetScreenFormWorld(view.grid.GetCellWorldPosition(cell)) - view.touchOffset;
}

std::optional<Vector2> AutoplayGarageHand::OffGridPoint(const GarageView& view)
{
    // The grid answers positions of its own cells only: the steps between them carry on past
    // its edges, two cells out on each side in turn.
    const Vector2Int size = view.grid.GridRect();
    if (size.x < 2 || size.y < 2) return std::nullopt;
    const auto screenOf = [&](int x, int y) {
        return view.camera.GetScreenFormWorld(view.grid.GetCellWorldPosition(x, y));
    };
    const Vector2 origin = screenOf(0, 0);
    const Vector2 column = screenOf(1, 0) - origin;
    const Vector2 row = screenOf(0, 1) - origin;
    const float midX = static_cast<float>(size.x - 1) * 0.5f;
    const float midY = static_cast<float>(size.y - 1) * 0.5f;
    const Vector2 outside[] = {{-2.0f, midY},
                               {static_cast<float>(size.x) + 1.0f, midY},
                               {midX, static_cast<float>(size.y) + 1.0f},
                               {midX, -2.0f}};
    const float width = static_cast<float>(Screen::width());
    const float height = static_cast<float>(Screen::height());
    for (const Vector2& cell : outside) {
        const Vector2 finger = origin + column * cell.x + row * cell.y - view.touchOffset;
        if (finger.x >= ScreenMargin && finger.y >= ScreenMargin && finger.x <= width - ScreenMargin &&
            finger.y <= height - ScreenMargin)
            return finger;
    }
    return std::nullopt;
}

void AutoplayGarageHand::HoldAndDrag(const GarageView& view, const GridPart& part, Vector2 to)
{
    const Vector2 from = view.camera.GetScreenFormWorld(view.grid.GetCellWorldPosition(part.PivotPos()));
    const int holdFrames = static_cast<int>(std::ceil((part.TimePressToDrag() + HoldMargin) / FrameTime));
    _gesture = {};
    _gesture.events.push_back({PointerEvent::Kind::Down, from});
    for (int i = 0; i < holdFrames; ++i) _gesture.events.push_back({PointerEvent::Kind::Move, from});
    _gesture.events.push_back({PointerEvent::Kind::Move, to});
    _gesture.events.push_back({PointerEvent::Kind::Up, to});
}

void AutoplayGarageHand::Drag(Vector2 from, Vector2 to)
{
    _gesture = {};
    _gesture.events = {{PointerEvent::Kind::Down, from}, {PointerEvent::Kind::Move, to}, {PointerEvent::Kind::Up, to}};
}

void AutoplayGarageHand::Tap(Vector2 at)
{
    _gesture = {};
    _gesture.events = {{PointerEvent::Kind::Down, at}, {PointerEvent::Kind::Up, at}};
}

}  // namespace bc
