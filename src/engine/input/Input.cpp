#include "engine/input/Input.h"

namespace bc {

void Input::Apply(const std::vector<PointerEvent>& events)
{
    // A consumed press stays consumed through the frame it comes up in, then ends with it.
    if (!s.state.held) s.consumed = false;
    s.state.down = false;
    s.state.up = false;
    for (const PointerEvent& e : events) {
        s.state.position = e.position;
        switch (e.kind) {
        case PointerEvent::Kind::Down:
            if (!s.pressed) s.state.down = true;
            s.pressed = true;
            break;
        case PointerEvent::Kind::Up:
            if (s.pressed) s.state.up = true;
            s.pressed = false;
            break;
        case PointerEvent::Kind::Move: break;
        }
    }
    s.state.held = s.pressed;
}

}  // namespace bc
