#pragma once
// The debug console's object, made from the launcher's console template when the settings
// enable the console: while it lives the console can be opened and has the SDK's commands.
#include "engine/core/GameObject.h"
#include "engine/scene/ObjectTemplate.h"

namespace bc {

class TarvixConsole final : public Component {
public:
    void Awake() override;
    void OnDestroy() override;
};

// The console template the launcher is given: one object carrying a TarvixConsole.
class TarvixConsoleTemplate final : public ObjectTemplate {
public:
    GameObject& Build(Scene& scene, Transform* parent) const override;
};

}  // namespace bc
