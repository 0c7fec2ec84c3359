#pragma once
// Draws one unit primitive with the object's transform in a flat colour.
#include <cstddef>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/render/FrameDrawData.h"

namespace bc {

class MeshRenderer final : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(MeshKind meshKind, Color c) : mesh(meshKind), color(c) {}
    MeshKind mesh = MeshKind::Box;
    Color color;
    // DrawItem::hiddenBelow: where this piece sinks under an opaque surface that covers it.
    float hiddenBelow = -std::numeric_limits<float>::infinity();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderRegistry;
    std::size_t _registrySlot = 0;  // where RenderRegistry keeps this while it is enabled
};

}  // namespace bc
