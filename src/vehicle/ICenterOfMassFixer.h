#pragma once

namespace bc {

class CarPart;
class Rigidbody;

// Keeps the vehicle body's mass and centre of mass in line with the parts it is made of.
class ICenterOfMassFixer {
public:
    virtual ~ICenterOfMassFixer() = default;
    virtual void SetRigidbody(Rigidbody* mainRigidbody) = 0;
    virtual void AddPart(CarPart& part) = 0;
    virtual void Reset() = 0;
    // Recomputes mass and centre of mass from the parts added since the last Reset.
    virtual void SetNewCenterOfMass() = 0;
};

}  // namespace bc
