#pragma once

namespace bc {

// Turns the press state into one drive or brake command per physics step. It offers no
// operations: it works through signals, press events and its physics-step tick.
class IPlayerCarMover {
public:
    virtual ~IPlayerCarMover() = default;
};

}  // namespace bc
