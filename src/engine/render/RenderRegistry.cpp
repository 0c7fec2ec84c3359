#include "engine/render/RenderRegistry.h"

#include "engine/render/MeshRenderer.h"

namespace bc {

void RenderRegistry::AddRenderer(MeshRenderer& renderer)
{
    renderer._registrySlot = _renderers.size();
    _renderers.push_back(&renderer);
}

void RenderRegistry::RemoveRenderer(MeshRenderer& renderer)
{
    const std::size_t slot = renderer._registrySlot;
    if (slot >= _renderers.size() || _renderers[slot] != &renderer) return;
    _renderers[slot] = nullptr;
    if (++_rendererGaps * 2 <= _renderers.size()) return;
    // Close every gap in one pass; the survivors keep their order and learn their new slots.
    std::size_t kept = 0;
    for (MeshRenderer* r : _renderers) {
        if (!r) continue;
        r->_registrySlot = kept;
        _renderers[kept++] = r;
    }
    _renderers.resize(kept);
    _rendererGaps = 0;
}

}  // namespace bc
