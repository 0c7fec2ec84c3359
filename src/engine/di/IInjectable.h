#pragma once
namespace bc {

class DiContainer;

// A scene component that receives its services from the scene's container: the scene context
// calls DiContainer::Inject on it while the scene is composed, and Construct resolves what the
// component needs. The resolved references live as long as the scene.
class IInjectable {
public:
    virtual ~IInjectable() = default;
    virtual void Construct(DiContainer& container) = 0;
};

}  // namespace bc
