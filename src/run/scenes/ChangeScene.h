#pragma once
// A button's helper: loads the scene with the given name.
#include <string>

#include "engine/core/GameObject.h"

namespace bc {

class ChangeScene final : public Component {
public:
    std::string SceneName;
    void Load();
};

}  // namespace bc
