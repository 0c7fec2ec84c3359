#pragma once

namespace bc {

// Reports the vehicle's progress along the level's track every frame. It offers no
// operations: it works through its per-frame tick and the progress signal.
class IPlayerProgressController {
public:
    virtual ~IPlayerProgressController() = default;
};

}  // namespace bc
