#pragma once
// Marks a menu screen: while its object is active, a window may draw at the rest rate even
// though something on it moves (the sea's slow waves, a turning coin). Those motions read the
// same at 30 frames a second, and on a software rasteriser each frame not drawn is most of the
// CPU a menu costs. A finger on the screen brings the full rate back, so dragging stays smooth.
#include "engine/core/GameObject.h"

namespace bc {

class MenuFrameRate final : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace bc
