#pragma once
// The scene's composition root. The scene builder adds the installers and calls Compose once
// every object of the scene exists; the context then runs the installers, creates the eager
// services and calls Construct on every injectable component. From then on the container's
// services get Initialize (first frame), Tick (every frame) and FixedTick (every fixed step).
//
// The container itself is a scene system, so it outlives every object of the scene: a
// component may still talk to its services in OnDestroy while the scene unloads.
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/di/DiContainer.h"
#include "engine/di/IInstaller.h"
#include "engine/scene/Scene.h"

namespace bc {

class ContainerSystem final : public SceneSystem {
public:
    explicit ContainerSystem(Scene&) {}
    DiContainer container;
};

class SceneContext final : public Component {
public:
    DiContainer& container() const;
    void AddInstaller(std::unique_ptr<IInstaller> installer) { _installers.push_back(std::move(installer)); }

    // Throws DiError when a binding is missing or circular: the scene cannot start then.
    void Compose();

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    std::vector<std::unique_ptr<IInstaller>> _installers;
};

}  // namespace bc
