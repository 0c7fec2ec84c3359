#pragma once

namespace bc {

// The run's time effects: the slow-motion start and the tutorial's time stop. It offers no
// operations: it works through the vehicle-ready and time-stop signals.
class IGameTimeController {
public:
    virtual ~IGameTimeController() = default;
};

}  // namespace bc
