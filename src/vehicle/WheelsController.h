#pragma once
// Executes the drive and brake commands on the assembled vehicle's wheels: motor torque from each
// wheel's power and the vehicle's speed, fuel spent per wheel per drive step, the vehicle righted
// in the air, the reverse kick that settles a vehicle after braking, and every frame the speed,
// fuel and stuck reports for the HUD on the global bus.
#include <vector>

#include "engine/core/Connection.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/di/Lifecycle.h"
#include "engine/math/Math.h"
#include "vehicle/IWheelsController.h"

namespace bc {

class Rigidbody;
class SignalBus;
class SpeedUpdateEvent;
class FuelUpdateEvent;
class VehicleWrapper;
class WheelCollider;

class WheelsController final : public IWheelsController, public ITickable {
public:
    class Settings {
    public:
        // The record as content writes it; fields left out keep the record's defaults.
        struct Fields {
            float motorTorque = 0;
            float breakTorque = 0;
            float maxSpeed = 0;
            float fuelConsumption = 0.0001f;
            float stuckTime = 0;
            float stuckDeltaPos = 0;
            float groundedThresholdValue = 4;
            int raycastLayerMask = 0;  // bit n for layer n
            Vector2 torqueBounds{0, 0};
            float energyPerUnit = 0;
        };
        Settings() = default;
        explicit Settings(const Fields& fields)
            : _motorTorque(fields.motorTorque),
              _breakTorque(fields.breakTorque),
              _maxSpeed(fields.maxSpeed),
              _fuelConsumption(fields.fuelConsumption),
              _stuckTime(fields.stuckTime),
              _stuckDeltaPos(fields.stuckDeltaPos),
              _groundedThresholdValue(fields.groundedThresholdValue),
              _raycastLayerMask(fields.raycastLayerMask),
              _torqueBounds(fields.torqueBounds),
              _energyPerUnit(fields.energyPerUnit)
        {
        }

        float MotorTorque() const { return _motorTorque; }
        float BreakTorque() const { return _breakTorque; }
        float MaxSpeed() const { return _maxSpeed; }
        float FuelConsumption() const { return _fuelConsumption; }
        float StuckTime() const { return _stuckTime; }
        float StuckDeltaPos() const { return _stuckDeltaPos; }
        float GroundedThresholdValue() const { return _groundedThresholdValue; }
        int RaycastLayerMask() const { return _raycastLayerMask; }
        Vector2 TorqueBounds() const { return _torqueBounds; }
        float EnergyPerUnit() const { return _energyPerUnit; }

    private:
        float _motorTorque = 0;
        float _breakTorque = 0;
        float _maxSpeed = 0;
        float _fuelConsumption = 0.0001f;
        float _stuckTime = 0;
        float _stuckDeltaPos = 0;
        float _groundedThresholdValue = 4;
        int _raycastLayerMask = 0;
        Vector2 _torqueBounds{0, 0};
        float _energyPerUnit = 0;
    };

    // The motor torque that brings back a vehicle that stopped after braking.
    static constexpr float ReverseKickTorque = -100.0f;
    // Forward speed (world z) above which the brake step brakes instead of settling.
    static constexpr float ForwardSpeedThreshold = 0.1f;
    // Gain of the in-air attitude torque, per degree.
    static constexpr float AirCorrectionGain = -100.0f;
    // A vehicle this far below the lowest point of its track, or this far beyond either end
    // along it, has left the level for good (falling into the sea moves it fast, so the
    // standing-still test alone would never see it): it counts as standing still.
    static constexpr float BelowTrackMargin = 3.0f;
    static constexpr float BeyondEndsMargin = 40.0f;

    WheelsController(VehicleWrapper& vehicle, const Settings& settings, SignalBus& signalBus);

    void Go() override;
    void Brake() override;
    void ResetBrakes() override;
    void AddWheel(WheelPart& wheel) override;
    void AddEffectController(ICorrectionEffects* effectController) override;
    void AddEnergy(float energy) override;
    void ResetEnergy() override;
    void EnergyCheck() override;
    void Tick() override;
    void OnCanisterCollect();

    // The grounded motor torque of a wheel of power P at speed v with top speed M:
    // P·(e^v − e^M)/(1 − e^M), which is P at rest, 0 at M and negative above it, clamped to
    // [bounds.x, bounds.y]. Evaluated as P·(e^(v−M) − 1)/(e^(−M) − 1) in double precision so a
    // high speed cannot overflow; where it is still not a number (M = 0), the clamped P.
    static float GroundedTorque(float power, float speed, float maxSpeed, Vector2 bounds);
    // Speed ÷ MaxSpeed in 0..1; 0 when there is no top speed.
    static float SpeedFraction(float speed, float maxSpeed);
    // Fuel ÷ capacity in 0..1; without a capacity, full while any fuel is left.
    static float FuelFraction(float currentFuel, float totalEnergy);

    float CurrentFuel() const { return _currentFuel; }
    float TotalEnergy() const { return _totalEnergy; }
    float LastTorque() const { return _calc; }
    bool IsStuck() const { return _isStuck; }
    bool IsNoEnergyLeft() const { return _isNoEnergyLeft; }
    std::size_t WheelCount() const { return _wheels.size(); }

private:
    bool IsGrounded(float thresholdValue) const;
    bool IsOffTrack(const Vector3& position) const;
    void CorrectAngle();
    void SpendEnergy();
    void ReportRanOut();
    void PlayEffects(bool play);
    Rigidbody* Body() const;
    static WheelCollider* ColliderOf(const Ref<WheelPart>& wheel);

    std::vector<Ref<WheelPart>> _wheels;
    Settings _settings;
    SignalBus& _signalBus;
    Ref<VehicleWrapper> _vehicle;  // the rigid body, transform and projector are read through it
    float _calc = 0;
    float _currentFuel = 1;
    float _totalEnergy = 0;
    SpeedUpdateEvent& _evt;
    FuelUpdateEvent& _fevt;
    Vector3 _oldPos{0, 0, 0}, _newPos{0, 0, 0};
    float _timePassed = 0;
    bool _isStuck = false;
    // The effects are usually a component of the main part; when they are an engine object,
    // their liveness is checked before each call, so a cabin that is gone is never called.
    ICorrectionEffects* _correctionEffects = nullptr;
    ObjectId _correctionEffectsObject;
    bool _startEffect = false;
    bool _effectChangeState = false;
    bool _wasBreaking = false;
    bool _isNoEnergyLeft = false;
    Connection _canisterCollectConnection;  // last, so it ends first
};

}  // namespace bc
