#pragma once
// The installer on the vehicle object. The vehicle's services live in the scene's container, so
// it binds nothing; it exists so that the vehicle object carries its own composition point.
#include "engine/di/IInstaller.h"

namespace bc {

class VehicleInstaller final : public IInstaller {
public:
    void InstallBindings(DiContainer&) override {}
};

}  // namespace bc
