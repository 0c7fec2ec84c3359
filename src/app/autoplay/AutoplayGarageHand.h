#pragma once
// The autoplay bot's hands in the garage: it improves the vehicle with what the player owns and
// loads the level's cargo onto it through the pointer, as a player would, before the bot presses
// start.
//
// Strategy (simple on purpose, and the same every time, so runs stay reproducible). Each garage
// is worked through in this order, one gesture at a time:
//   1. Wheels: while a wheel cell holds a unit of a wheel with more power than the weakest wheel
//      on the vehicle, that wheel is dragged off the grid (given back to its cell) and the
//      stronger one is dragged onto the cell it left. The wheels stay where the layout has them,
//      so the vehicle keeps its shape; only its grip and power change.
//   2. Cargo: the energy parts a stored layout brought along go back to their cells first, so
//      the cargo takes the best places; then every cargo cell with units left is emptied, one
//      unit at a time, in menu order.
//   3. Energy: every energy cell with units left is emptied the same way. More energy lets the
//      vehicle climb further before it runs dry, but its weight can tip a light vehicle over on
//      a kicker: so the builds alternate on a level the bot keeps missing. The first try of a
//      level adds the energy parts; a retry after a miss leaves them in their cells; the next
//      retry adds them again, and so on. (Every run is deterministic: the same build would miss
//      the same way for ever.)
//   4. Upgrades: while the balance pays for one, the upgrade of a part on the vehicle is bought,
//      the kinds in the fixed priority wheel, cargo, energy, cabin, block (power first; then
//      what loses the run when it breaks; then range), the cheapest of a kind first.
// Placing a unit: a press on its cell's icon, dragged in that same press and let go where the
// part lands on a free grid cell right above a part that is connected to the cabin (else beside
// one), the candidates tried lowest row first (a load high up tips the vehicle over), then
// nearest the cabin. A drop that did not stay (off the grid or
// refused) or stays unconnected is tried on the next candidate; a part already on the grid is
// moved by a press held on it. Cargo that fits nowhere stops the bot with the reason; any other
// part that fits nowhere is given back and its kind left alone in this garage. A cell on a tab
// that is not shown is reached by pressing its tab first. Blocks are never added: a heavier
// frame needs more power than it gains. A garage that takes more than a few hundred gestures
// (a tab or a button that never answers) stops the bot with the reason rather than loop.
//
// It reads the garage only through what the screen shows (the construct screen's cells, tabs,
// upgrade buttons and balance) and the grid's own services (where a cell is, which parts are
// connected); every action is a pointer event.
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/PointerEvent.h"
#include "engine/math/Math.h"

namespace bc {

class ConstructPartCell;
class ConstructScreen;
class DiContainer;
class GridPart;
class ICameraTransformer;
class IGridInfoHandler;
class IGridPartSpawner;
class Scene;

class AutoplayGarageHand {
public:
    enum class Status {
        Working,  // a gesture is under way or was just made: call again next frame
        Done,     // every cargo unit is on the grid and connected: press start
        Stuck,    // no candidate cell took the cargo; Problem() says what
    };

    // Starts over for a new garage (a new scene); `misses` is how many runs in a row on this
    // level did not win.
    void Reset(int misses = 0);
    // One frame: appends at most one pointer event.
    Status Step(Scene& scene, std::vector<PointerEvent>& out);
    const std::string& Problem() const { return _problem; }
    int UnitsPlaced() const { return _unitsPlaced; }

private:
    struct Gesture {
        std::vector<PointerEvent> events;  // one per frame
        std::size_t next = 0;
        bool Active() const { return next < events.size(); }
    };

    // The garage's services as one plan step sees them.
    struct GarageView {
        ConstructScreen& screen;
        IGridPartSpawner& spawner;
        ICameraTransformer& camera;
        IGridInfoHandler& grid;
        Vector2 touchOffset;               // of the part mover: where a dragged part shows from the finger
        std::set<const GridPart*> riding;  // connected to the cabin, the cabin among them
    };

    Status PlanNext(Scene& scene, DiContainer& container);
    bool PlanWheels(const GarageView& view);
    bool PlanUnit(const GarageView& view, ConstructPartCell& cell);
    // Gives an energy part on the grid back; false when there is none.
    bool PlanEnergyBack(const GarageView& view);
    bool PlanUpgrade(Scene& scene, const GarageView& view);
    // A tap on the tab of a cell that is not shown; false when the cell shows.
    bool ShowCellOf(const GarageView& view, const ConstructPartCell& cell);
    // The next cell to try for a unit, above a connected part; none when every one was tried.
    std::optional<Vector2Int> NextTarget(const GarageView& view);
    static Vector2 DropPointFor(const GarageView& view, Vector2Int cell);
    // Where a finger lets go of a dragged part so that it lands off the grid, on screen.
    static std::optional<Vector2> OffGridPoint(const GarageView& view);
    // A press held on a placed part until it follows the finger, then a drag to `to`.
    void HoldAndDrag(const GarageView& view, const GridPart& part, Vector2 to);
    void Drag(Vector2 from, Vector2 to);
    void Tap(Vector2 at);

    Gesture _gesture;                      // a Move at the same place is a frame of holding still
    std::set<std::pair<int, int>> _tried;  // cells tried for the unit in hand
    int _ridingParts = 0;                  // parts other than the cabin that rode along at the last look
    int _unitsPlaced = 0;
    std::set<std::string> _leftAlone;      // kinds that fit nowhere in this garage
    std::optional<Vector2Int> _wheelSlot;  // where the wheel given back stood
    std::set<std::pair<int, int>> _wheelSlotsTried;
    int _upgradeTaps = 0;
    int _gestures = 0;            // made in this garage
    bool _withEnergy = true;      // this garage adds energy parts
    bool _energyCleared = false;  // the energy parts of the stored layout went back to their cells
    std::string _problem;
};

}  // namespace bc
