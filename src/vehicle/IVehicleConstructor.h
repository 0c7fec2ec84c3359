#pragma once

namespace bc {

class IVehicleConstructor {
public:
    virtual ~IVehicleConstructor() = default;
    // The garage's start request.
    virtual void AssembleVehicle() = 0;
    // Rebuild after a part was lost.
    virtual void ReassembleVehicle() = 0;
    // The garage's answer to the cargo objective check.
    virtual void ObjectiveCheckResponce(bool responce) = 0;
};

}  // namespace bc
