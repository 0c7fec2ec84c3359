#pragma once
// Two input sources as one: a device for quitting (and any real pointer) plus a script.
#include "engine/input/IInputBackend.h"

namespace bc {

class CompositeInput final : public IInputBackend {
public:
    CompositeInput(IInputBackend& first, IInputBackend& second) : _first(first), _second(second) {}
    void Poll(int frame, std::vector<PointerEvent>& out) override
    {
        _first.Poll(frame, out);
        _second.Poll(frame, out);
    }
    bool QuitRequested() const override { return _first.QuitRequested() || _second.QuitRequested(); }

private:
    IInputBackend& _first;
    IInputBackend& _second;
};

}  // namespace bc
