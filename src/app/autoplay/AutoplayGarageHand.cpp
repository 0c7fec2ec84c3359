#include "app/autoplay/AutoplayGarageHand.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SceneContext.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIElement.h"
#include "garage/ConstructPartCell.h"
#include "garage/ConstructScreen.h"
#include "garage/ConstructTabButton.h"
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

Vector2 Centre(const UIElement& element)
{
    const Rect r = element.screenRect();
    return r.min + r.size * 0.5f;
}

bool IsCargo(const GridPart& part) { return part.GetCarPart().Info().Type() == PartType::Cargo; }

// The cells a part covers on the grid: its pivot and its offsets from it.
std::vector<Vector2Int> CellsOf(const GridPart& part)
{
    std::vector<Vector2Int> cells{part.PivotPos()};
    for (const Vector2Int& offset : part.AdditionalDimensions()) cells.push_back(part.PivotPos() + offset);
    return cells;
}

bool Placed(const GridPart& part) { return part.IsOnGrid(); }

// The parts that ride with the cabin, the cabin among them, as the grid connects them.
std::set<const GridPart*> ConnectedParts(IGridPartSpawner& spawner, IGridInfoHandler& grid)
{
    std::set<const GridPart*> connected;
    if (const GridPart* main = spawner.MainPart()) {
        connected.insert(main);
        for (const GridPart* part : grid.GetAllConnectedTo(*main)) connected.insert(part);
    }
    return connected;
}

}  // namespace

void AutoplayGarageHand::Reset() { *this = AutoplayGarageHand{}; }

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
    return PlanNext(scene, context->container());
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
    const GarageView view{*spawner, *camera, *grid, mover ? mover->TouchPositionOffset() : Vector2{0, 0},
                          ConnectedParts(*spawner, *grid)};

    // What already rides along, and the first cargo on the grid that does not.
    int connected = 0;
    GridPart* unconnected = nullptr;
    for (const Ref<GridPart>& ref : spawner->SpawnedParts()) {
        GridPart* part = ref.Get();
        if (!part || !IsCargo(*part) || !Placed(*part)) continue;
        if (view.riding.count(part)) ++connected;
        else if (!unconnected) unconnected = part;
    }
    // A unit that landed connected ends the search for it.
    if (connected > _unitsPlaced) {
        _unitsPlaced = connected;
        _tried.clear();
    }

    ConstructPartCell* cargoCell = nullptr;
    for (const Ref<ConstructPartCell>& ref : screen->PartCells()) {
        ConstructPartCell* cell = ref.Get();
        if (cell && cell->AvailableQuantity() > 0 && cell->PartToSpawn() &&
            cell->PartToSpawn()->Part().Type() == PartType::Cargo) {
            cargoCell = cell;
            break;
        }
    }
    if (!unconnected && !cargoCell) return Status::Done;

    // A cargo cell on a tab that is not shown: open the tab first.
    if (!unconnected && !cargoCell->gameObject().activeInHierarchy()) {
        for (const Ref<ConstructTabButton>& tab : screen->TabButtons()) {
            if (!tab || !tab->Tab() || !cargoCell->transform().IsChildOf(tab->Tab()->transform())) continue;
            if (auto* element = tab->GetComponent<UIElement>()) {
                Tap(Centre(*element));
                return Status::Working;
            }
        }
        _problem = "a cargo cell sits on a tab with no button";
        return Status::Stuck;
    }

    const std::optional<Vector2Int> target = NextTarget(view);
    Image* icon = cargoCell ? cargoCell->PartIcon() : nullptr;
    if (!target || (!unconnected && !icon)) {
        _problem = "no free grid cell above the vehicle takes the cargo";
        return Status::Stuck;
    }
    const Vector2 to = DropPointFor(view, *target);
    if (unconnected) {
        // Cargo on the grid that does not ride with the vehicle goes somewhere else first.
        const Vector2 from = camera->GetScreenFormWorld(grid->GetCellWorldPosition(unconnected->PivotPos()));
        const int holdFrames = static_cast<int>(std::ceil((unconnected->TimePressToDrag() + HoldMargin) / FrameTime));
        _gesture = {};
        _gesture.events.push_back({PointerEvent::Kind::Down, from});
        for (int i = 0; i < holdFrames; ++i) _gesture.events.push_back({PointerEvent::Kind::Move, from});
        _gesture.events.push_back({PointerEvent::Kind::Move, to});
        _gesture.events.push_back({PointerEvent::Kind::Up, to});
        Log::Debug("autoplay: moving unconnected {} to ({}, {})", unconnected->Id(), target->x, target->y);
    } else {
        Log::Debug("autoplay: taking {} to ({}, {})", cargoCell->PartToSpawn()->Part().Id(), target->x, target->y);
        Drag(Centre(*icon), to);
    }
    return Status::Working;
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
    const auto nearer = [&](Vector2Int a, Vector2Int b) {
        const int da = std::abs(a.x - cabin.x) + std::abs(a.y - cabin.y);
        const int db = std::abs(b.x - cabin.x) + std::abs(b.y - cabin.y);
        return da != db ? da < db : (a.x != b.x ? a.x < b.x : a.y < b.y);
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
