#pragma once
// A shape that turns and grows with its transform, drawn from round images. UI quads are drawn
// upright, so a gauge's needle or a tilted hand cannot be one turned image: each disc has an
// offset in the figure's own frame (x along the figure's local +x) and keeps the size it was
// made with; every frame the offsets are turned by the transform's world rotation and both
// are multiplied by its local scale. Whatever turns or scales the transform (a gauge
// controller, the hand overlay) needs to know nothing of the discs.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace bc {

class DiscFigure final : public Component {
public:
    // `disc` is a child of this object's UI element, anchored at its centre; `offset` is in
    // reference units.
    void AddDisc(Image* disc, Vector2 offset);
    // Discs from the centre outwards along +x, spread evenly over `length`: a needle.
    void AddRow(const std::vector<Image*>& discs, float length);
    void Start() override { Place(); }
    void LateUpdate() override { Place(); }
    void Place();

private:
    struct Disc {
        Ref<Image> image;
        Vector2 offset;
        Vector2 size;
    };
    std::vector<Disc> _discs;
    // What the discs were last placed for: a figure at rest (most of them, most frames) is
    // not placed again. Adding a disc clears it.
    bool _placed = false;
    Quaternion _placedRotation{1, 0, 0, 0};
    Vector3 _placedScale{1, 1, 1};
};

}  // namespace bc
