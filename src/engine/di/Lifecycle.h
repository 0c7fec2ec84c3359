#pragma once
// Services the container calls back: every frame (ITickable), every physics step
// (IFixedTickable) and once after the whole scene has been composed (IInitializable).
namespace bc {

class ITickable {
public:
    virtual ~ITickable() = default;
    virtual void Tick() = 0;
};

class IFixedTickable {
public:
    virtual ~IFixedTickable() = default;
    virtual void FixedTick() = 0;
};

class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual void Initialize() = 0;
};

}  // namespace bc
