#include "services/PressInputHandler.h"

#include "engine/input/Input.h"

namespace bc {

PressInputHandler::PressInputHandler(SignalBus& signalBus) : _signalBus(signalBus) {}

void PressInputHandler::Tick()
{
    // A press that went down on the UI belongs to the UI for its whole length.
    if (Input::pointerConsumed()) return;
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
