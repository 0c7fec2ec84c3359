#pragma once

namespace bc {

class ICorrectionEffects;
class WheelPart;

// Drives, brakes and fuels the assembled vehicle's wheels.
class IWheelsController {
public:
    virtual ~IWheelsController() = default;
    // One drive step (a brake step when the tank is empty).
    virtual void Go() = 0;
    // One brake step.
    virtual void Brake() = 0;
    // Brake torque 0 on every wheel.
    virtual void ResetBrakes() = 0;
    virtual void AddWheel(WheelPart& wheel) = 0;
    // Replaces the effects played while the vehicle is righted in the air; null for none.
    virtual void AddEffectController(ICorrectionEffects* effectController) = 0;
    // Raises the capacity and fills the tank to it.
    virtual void AddEnergy(float energy) = 0;
    // Capacity 0; the fuel left is unchanged.
    virtual void ResetEnergy() = 0;
    // Reports running out if the tank is empty.
    virtual void EnergyCheck() = 0;
};

}  // namespace bc
