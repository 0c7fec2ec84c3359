#pragma once
// The autoplay bot's hands in the garage: it loads the level's cargo onto the vehicle through
// the pointer, as a player would, before the bot presses start.
//
// Strategy (simple on purpose, and the same every time, so runs stay reproducible):
//   - every cargo cell with units left is emptied, one unit at a time, in menu order; a cell on
//     a tab that is not shown is reached by pressing its tab first;
//   - a unit is taken by a press on its cell's icon, dragged in that same press and let go
//     where the part lands on a free grid cell right above a part that is connected to the
//     cabin (so it rides on the vehicle), the candidates tried nearest the cabin first;
//   - a drop that did not stay (off the grid, or refused) or stays unconnected is tried on the
//     next candidate; a part already on the grid is moved by pressing on it;
//   - no other parts are added and nothing is bought.
// It reads the garage only through what the screen shows (the construct screen's cells and
// tabs) and the grid's own services (where a cell is, which parts are connected); every action
// is a pointer event.
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/PointerEvent.h"
#include "engine/math/Math.h"

namespace bc {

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

    // Starts over for a new garage (a new scene).
    void Reset();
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
        IGridPartSpawner& spawner;
        ICameraTransformer& camera;
        IGridInfoHandler& grid;
        Vector2 touchOffset;  // of the part mover: where a dragged part shows from the finger
        std::set<const GridPart*> riding;  // connected to the cabin, the cabin among them
    };

    Status PlanNext(Scene& scene, DiContainer& container);
    // The next cell to try for cargo, above a connected part; none when every one was tried.
    std::optional<Vector2Int> NextTarget(const GarageView& view);
    static Vector2 DropPointFor(const GarageView& view, Vector2Int cell);
    void Drag(Vector2 from, Vector2 to);
    void Tap(Vector2 at);

    Gesture _gesture;  // a Move at the same place is a frame of holding still
    std::set<std::pair<int, int>> _tried;  // cells tried for the unit in hand
    int _unitsPlaced = 0;
    std::string _problem;
};

}  // namespace bc
