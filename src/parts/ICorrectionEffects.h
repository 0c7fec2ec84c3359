#pragma once

namespace bc {

// The effects that show while the vehicle's attitude is being corrected in the air.
class ICorrectionEffects {
public:
    virtual ~ICorrectionEffects() = default;
    virtual void Play() = 0;
    virtual void Stop() = 0;
};

}  // namespace bc
