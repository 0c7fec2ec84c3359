#pragma once
// Where pointer events come from: SDL (mouse and touch) or a script. The engine polls the
// back end once at the start of every frame.
#include <vector>

#include "engine/input/PointerEvent.h"

namespace bc {

class IInputBackend {
public:
    virtual ~IInputBackend() = default;
    // Appends the pointer events that arrived since the last poll, oldest first. `frame` is the
    // number of the frame about to run (Time::frameCount during it).
    virtual void Poll(int frame, std::vector<PointerEvent>& out) = 0;
    // The player asked to leave (window closed, Escape).
    virtual bool QuitRequested() const = 0;
};

}  // namespace bc
