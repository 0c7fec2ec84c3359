#include "services/PressInputHandler.h"

#include "engine/input/Input.h"

namespace bc {

PressInputHandler::PressInputHandler(SignalBus& signalBus) : _signalBus(signalBus) {}

void PressInputHandler::Tick()
{
    // Every press counts, also one that went down on a button: the UI's first refusal keeps it
    // from the world's pointer-down handlers (see RoutePointerDown), not from the game's press
    // input, so a garage cell can start a drag that follows the same press and any press
    // dismisses a tutorial.
    if (Input::GetPointerDown()) Raise(_pressDown, "PressDown");
    else if (Input::GetPointer()) Raise(_press, "Press");
    else if (Input::GetPointerUp()) Raise(_pressUp, "PressUp");
}

void PressInputHandler::Raise(Event<Vector2>& event, const char* name)
{
    // The position is read only when someone listens.
    if (!event.HasHandlers()) return;
    event.Raise(name, Input::pointerPosition());
}

}  // namespace bc
