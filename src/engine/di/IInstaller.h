#pragma once
namespace bc {

class DiContainer;

// Adds bindings to a scene's container. Installers only bind (and declare signals); nothing is
// created from them except what they resolve explicitly.
class IInstaller {
public:
    virtual ~IInstaller() = default;
    virtual void InstallBindings(DiContainer& container) = 0;
};

}  // namespace bc
