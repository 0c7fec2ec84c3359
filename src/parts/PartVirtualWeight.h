#pragma once
// A weight marker kept on part templates. Nothing in the vehicle reads it: mass and centre of
// mass come from the part definitions' weights.
#include "engine/core/GameObject.h"

namespace bc {

class PartVirtualWeight final : public Component {
public:
    int Weight = 1;
};

}  // namespace bc
