#pragma once
// How a gauge's needle is drawn. UI quads are drawn upright, so a needle cannot be one turned
// bar: it is a row of discs from the hub outwards, shrinking towards the tip, laid along the
// direction the needle's transform points (its local +x turned by its world rotation). The
// gauge controllers only turn the transform; this places the discs after them each frame.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace bc {

class DialNeedle final : public Component {
public:
    // `discs` are children of this object's UI element, anchored at its centre, hub first;
    // `length` is the distance from the hub to the centre of the last one, in reference units.
    void SetDiscs(const std::vector<Image*>& discs, float length);
    void Start() override { Place(); }
    void LateUpdate() override { Place(); }
    void Place();

private:
    std::vector<Ref<Image>> _discs;
    float _length = 0.0f;
};

}  // namespace bc
