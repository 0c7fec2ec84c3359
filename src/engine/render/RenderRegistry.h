#pragma once
// The scene's lists of what takes part in drawing. Components add themselves while enabled,
// so the frame loop never searches the scene.
#include <cstddef>
#include <vector>

#include "engine/scene/Scene.h"

namespace bc {

class Camera;
class Light;
class MenuFrameRate;
class MeshRenderer;

class RenderRegistry final : public SceneSystem {
public:
    explicit RenderRegistry(Scene&) {}
    std::vector<Camera*> cameras;
    std::vector<Light*> lights;
    std::vector<MenuFrameRate*> menus;

    // In the order they were enabled, which is the order they are drawn in; null where one
    // was taken out. A scene unload takes out well over a thousand renderers front first, and
    // closing each gap at once would move all the rest every time: a renderer knows its slot,
    // and the gaps are closed together once they are half the list.
    const std::vector<MeshRenderer*>& renderers() const { return _renderers; }
    void AddRenderer(MeshRenderer& renderer);
    void RemoveRenderer(MeshRenderer& renderer);

private:
    std::vector<MeshRenderer*> _renderers;
    std::size_t _rendererGaps = 0;
};

}  // namespace bc
