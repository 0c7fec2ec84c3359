#pragma once
// Mass and centre of mass of the assembled vehicle from the weights of its parts and the
// positions of their grid parts under the vehicle root: the centre is the weighted mean
// position plus a tuning offset, the mass 100 per unit of weight. A part's model position and
// footprint do not count.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "vehicle/ICenterOfMassFixer.h"

namespace bc {

class VehicleWrapper;

class CenterOfMassFixer final : public ICenterOfMassFixer {
public:
    class Settings {
    public:
        explicit Settings(Vector3 offset = Vector3(0.0f)) : _offset(offset) {}
        // Added to the computed centre, in the body's local space.
        Vector3 Offset() const { return _offset; }

    private:
        Vector3 _offset;
    };

    // What a vehicle whose parts weigh nothing gets, so the body never holds a zero mass.
    static constexpr float MinimumMass = 1.0f;

    CenterOfMassFixer(const Settings& settings, VehicleWrapper& vehicle);

    void SetRigidbody(Rigidbody* mainRigidbody) override;
    void AddPart(CarPart& part) override;
    void Reset() override { _parts.clear(); }
    void SetNewCenterOfMass() override;

    std::size_t PartCount() const { return _parts.size(); }

private:
    Settings _settings;
    std::vector<Ref<CarPart>> _parts;
    Ref<Rigidbody> _mainRb;
};

}  // namespace bc
