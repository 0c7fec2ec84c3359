/*
 * Turns drive and brake commands into wheel torques, burns fuel for each driven wheel and rights
 * the vehicle while it is in the air. Go and Brake act on the registered wheels, and both use the
 * body's velocity. Tick separately broadcasts the speed and fuel fractions and watches for a
 * vehicle that has stopped making progress. Fuel and the ran-out flag are shared by driving,
 * canister pickups and the energy calls made during assembly, so listeners hear of a change
 * between empty and refilled once, not every step.
 */
#include "vehicle/WheelsController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "messaging/EventManager.h"
#include "messaging/GameEventsHandler.h"
#include "messaging/GameSignals.h"
#include "vehicle/VehicleWrapper.h"
#include "engine/core/Time.h"
#include "engine/di/SignalBus.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/splines/TrackProjector.h"
#include "vehicle/VehicleMath.h"
#include "parts/ICorrectionEffects.h"
#include "parts/PartInfo.h"
#include "parts/WheelPart.h"

namespace bc {

namespace {
// Lower bound first, so bounds given the wrong way round still give a value inside them
// rather than undefined behaviour.
double ClampTorque(double torque, Vector2 bounds) { return std::min(std::max(torque, double(bounds.x)), double(bounds.y)); }
}  // namespace

WheelsController::WheelsController(VehicleWrapper& vehicle, const Settings& settings, SignalBus& signalBus)
    : _settings(settings),
      _signalBus(signalBus),
      _vehicle(&vehicle),
      _evt(GameEventsHandler::SpeedUpdateEvent()),
      _fevt(GameEventsHandler::FuelUpdateEvent())
{
    _canisterCollectConnection = _signalBus.Subscribe<GameSignals::CanisterCollectEvent>([this] { OnCanisterCollect(); });
}

// Torque falls from full power at rest to zero at top speed, slowly at first and steeply near the
// end. With power 100 and maximum speed 10, speed 9 gives about 63 and speed 10 gives 0; beyond
// that the result turns negative, and the bounds decide how much of it remains.
float WheelsController::GroundedTorque(float power, float speed, float maxSpeed, Vector2 bounds)
{
    const double p = power, v = speed, m = maxSpeed;
    // The ratio first: at rest it is exactly 1, so the wheel gets exactly its power.
    const double torque = p * (std::expm1(v - m) / std::expm1(-m));
    // A maximum speed of 0 makes the divisor zero; the wheel then gets its plain power within the
    // bounds.
    if (!std::isfinite(torque)) return static_cast<float>(ClampTorque(p, bounds));
    return static_cast<float>(ClampTorque(torque, bounds));
}

float WheelsController::SpeedFraction(float speed, float maxSpeed)
{
    // Written as a negated comparison so that a NaN maximum is rejected as well as zero and
    // negative ones.
    if (!(maxSpeed > 0.0f)) return 0.0f;
    const float fraction = speed / maxSpeed;
    return std::isfinite(fraction) ? Math::Clamp01(fraction) : (fraction > 0 ? 1.0f : 0.0f);
}

float WheelsController::FuelFraction(float currentFuel, float totalEnergy)
{
    // Without capacity there is no ratio to form. Fuel can still be left, since ResetEnergy clears
    // only the capacity, and it then reads as a full tank.
    if (!(totalEnergy > 0.0f)) return currentFuel > 0.0f ? 1.0f : 0.0f;
    const float fraction = currentFuel / totalEnergy;
    return std::isfinite(fraction) ? Math::Clamp01(fraction) : (fraction > 0 ? 1.0f : 0.0f);
}

Rigidbody* WheelsController::Body() const
{
    const VehicleWrapper* vehicle = _vehicle.Get();
    return vehicle ? vehicle->VehicleRigidbody() : nullptr;
}

// Gives null for a destroyed part and for a wheel that is not a WheelCollider; callers skip both.
WheelCollider* WheelsController::ColliderOf(const Ref<WheelPart>& wheel)
{
    const WheelPart* part = wheel.Get();
    return part ? dynamic_cast<WheelCollider*>(part->Wheel()) : nullptr;
}

void WheelsController::Go()
{
    if (_currentFuel <= 0) {
        Brake();
        return;
    }
    const bool grounded = IsGrounded(_settings.GroundedThresholdValue());
    const Rigidbody* body = Body();
    const float speed = body ? glm::length(body->velocity()) : 0.0f;
    for (const Ref<WheelPart>& ref : _wheels) {
        WheelCollider* wheel = ColliderOf(ref);
        if (!wheel) continue;
        const float power = ref->HasInfo() ? ref->Info().Power() : 0.0f;
        // In the air the wheel gets its raw power, with neither the speed falloff nor the torque
        // bounds applied.
        _calc = grounded ? GroundedTorque(power, speed, _settings.MaxSpeed(), _settings.TorqueBounds()) : power;
        wheel->motorTorque = _calc;
        // Fuel is spent per live wheel, so four wheels at a consumption of 0.1 burn 0.4 per step.
        // If the tank empties partway through the loop, the remaining wheels still get this step's
        // torque and the next Go brakes.
        SpendEnergy();
    }

    // _startEffect remembers whether the last drive step was in the air. The effects are called
    // only when that changes, not on every step.
    if (grounded) {
        if (_startEffect) _effectChangeState = true;
        _startEffect = false;
    } else {
        CorrectAngle();
        if (!_startEffect) _effectChangeState = true;
        _startEffect = true;
    }
    if (_effectChangeState) {
        PlayEffects(!grounded);
        _effectChangeState = false;
    }
}

void WheelsController::Brake()
{
    const Rigidbody* body = Body();
    // This is velocity along the world's z axis, not along the vehicle's facing. A missing body
    // counts as not moving forward, which releases the brakes.
    const bool movingForward = body && body->velocity().z > ForwardSpeedThreshold;
    for (const Ref<WheelPart>& ref : _wheels) {
        WheelCollider* wheel = ColliderOf(ref);
        if (!wheel) continue;
        wheel->motorTorque = 0;
        if (movingForward) {
            wheel->brakeTorque = ref->HasInfo() ? ref->Info().BreakingTorque() : 0.0f;
            _wasBreaking = true;
        } else {
            // Only the first wheel reached after braking gets the kick; the flag is spent on it.
            if (_wasBreaking) {
                // The kick lasts a single step: the next Brake sets this motor torque back to 0,
                // and a Go overwrites it.
                wheel->motorTorque = ReverseKickTorque;
                _wasBreaking = false;
            }
            wheel->brakeTorque = 0;
        }
    }
    PlayEffects(false);
}

void WheelsController::ResetBrakes()
{
    for (const Ref<WheelPart>& ref : _wheels)
        if (WheelCollider* wheel = ColliderOf(ref)) wheel->brakeTorque = 0;
}

void WheelsController::AddWheel(WheelPart& wheel) { _wheels.emplace_back(&wheel); }

void WheelsController::AddEffectController(ICorrectionEffects* effectController)
{
    _correctionEffects = effectController;
    // The interface pointer alone cannot tell whether its object still exists, so the object's
    // handle is kept beside it. Effects that are not an Object get an empty handle, and
    // PlayEffects then calls them without a liveness check.
    const auto* object = dynamic_cast<const Object*>(effectController);
    _correctionEffectsObject = object ? object->Handle() : ObjectId{};
}

void WheelsController::PlayEffects(bool play)
{
    // A cabin template without effects hands over none; they are not called then.
    if (!_correctionEffects) return;
    if (!_correctionEffectsObject.IsNone() && !Object::IsAlive(_correctionEffectsObject)) return;
    if (play)
        _correctionEffects->Play();
    else
        _correctionEffects->Stop();
}

// Each call refills the whole tank, not just its own share: adding 30 and then 20 gives a capacity
// and a fuel level of 50, whatever was left before.
void WheelsController::AddEnergy(float energy)
{
    _totalEnergy += energy;
    _currentFuel = _totalEnergy;
}

void WheelsController::ResetEnergy() { _totalEnergy = 0; }

void WheelsController::SpendEnergy()
{
    _currentFuel -= _settings.FuelConsumption();
    ReportRanOut();
}

void WheelsController::EnergyCheck() { ReportRanOut(); }

void WheelsController::ReportRanOut()
{
    // The flag holds back repeats while the tank stays empty; a collected canister clears it, so
    // running dry again is reported again.
    if (_currentFuel > 0 || _isNoEnergyLeft) return;
    _isNoEnergyLeft = true;
    GameSignals::EnergyRanOutEvent ranOut;
    ranOut.IsRanOut = true;
    _signalBus.Fire(ranOut);
}

void WheelsController::OnCanisterCollect()
{
    _currentFuel = _totalEnergy;
    // A refill is announced only if running out was reported before; topping up a tank that still
    // has fuel stays silent.
    if (!_isNoEnergyLeft) return;
    _isNoEnergyLeft = false;
    GameSignals::EnergyRanOutEvent refilled;
    refilled.IsRanOut = false;
    _signalBus.Fire(refilled);
}

bool WheelsController::IsGrounded(float thresholdValue) const
{
    const VehicleWrapper* vehicle = _vehicle.Get();
    const TrackProjector* projector = vehicle ? vehicle->SplineProjector() : nullptr;
    if (!projector) return false;
    const Vector3 origin = vehicle->transform().position();
    const Vector3 towardsTrack = projector->result().position - origin;
    // Sitting exactly on the track's point leaves the ray without a direction: normalising it
    // would give NaN, so such a vehicle counts as not grounded.
    const float distance = glm::length(towardsTrack);
    if (!(distance > 1e-6f) || !std::isfinite(distance)) return false;
    // The ray points from the root to the projected track point, so it follows the track's slope
    // instead of going straight down. The threshold is its length.
    return Physics::Raycast(origin, towardsTrack / distance, thresholdValue, _settings.RaycastLayerMask());
}

bool WheelsController::IsOffTrack(const Vector3& position) const
{
    const VehicleWrapper* vehicle = _vehicle.Get();
    const TrackProjector* projector = vehicle ? vehicle->SplineProjector() : nullptr;
    const SplineTrack* track = projector ? projector->track() : nullptr;
    if (!track || track->points().empty()) return false;
    // The control points bound the curve closely enough for margins of several units.
    float lowest = std::numeric_limits<float>::infinity();
    float first = lowest, last = -lowest;
    for (const Vector3& local : track->points()) {
        // Track points are local to the track, while the position tested is in world space.
        const Vector3 p = track->transform().TransformPoint(local);
        lowest = std::min(lowest, p.y);
        first = std::min(first, p.z);
        last = std::max(last, p.z);
    }
    // Only height and the z range count; drifting sideways along x is not off track.
    return position.y < lowest - BelowTrackMargin || position.z < first - BeyondEndsMargin ||
           position.z > last + BeyondEndsMargin;
}

void WheelsController::CorrectAngle()
{
    const VehicleWrapper* vehicle = _vehicle.Get();
    Rigidbody* body = Body();
    if (!vehicle || !body) return;
    const Transform& root = vehicle->transform();
    const Vector3 right = root.right();
    // Positive when the root's up axis has turned from world up by a positive rotation about its
    // right axis, and 0 when upright. The torque grows in proportion to this tilt, and the gain's
    // sign sets its direction.
    const float angle = VehicleMath::SignedAngle(Vector3(0, 1, 0), root.up(), right);
    body->AddTorque(right * angle * AirCorrectionGain);
}

void WheelsController::Tick()
{
    const Rigidbody* body = Body();
    const float speed = body ? glm::length(body->velocity()) : 0.0f;
    _evt.Value = SpeedFraction(speed, _settings.MaxSpeed());
    EventManager::Broadcast(_evt);
    _fevt.Value = FuelFraction(_currentFuel, _totalEnergy);
    EventManager::Broadcast(_fevt);

    // The broadcasts come first, so without a body listeners still receive a speed of 0 and the
    // fuel level.
    if (!body) return;
    const Vector3 position = body->transform().position();
    // Distance since the previous Tick, so the limit works per frame: with a delta of 0.01 at 60
    // frames per second, anything slower than 0.6 units per second counts as still.
    const float moved = glm::distance(_oldPos, position);
    _newPos = _oldPos = position;
    // Being off the track counts as stuck even at speed, as a falling vehicle would otherwise seem
    // to be making progress.
    if (moved < _settings.StuckDeltaPos() || IsOffTrack(position)) {
        if (_isStuck) return;
        _timePassed += Time::deltaTime();
        if (_timePassed >= _settings.StuckTime()) {
            _isStuck = true;
            PlayerStuckEvent& stuck = GameEventsHandler::PlayerStuckEvent();
            stuck.IsStuck = true;
            EventManager::Broadcast(stuck);
        }
    } else {
        // One frame of real movement on the track restarts the count, so the stuck time must pass
        // without a break.
        _timePassed = 0;
        if (_isStuck) {
            _isStuck = false;
            PlayerStuckEvent& stuck = GameEventsHandler::PlayerStuckEvent();
            stuck.IsStuck = false;
            EventManager::Broadcast(stuck);
        }
    }
}

}  // namespace bc
