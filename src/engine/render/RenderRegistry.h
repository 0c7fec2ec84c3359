#pragma once
// The scene's lists of what takes part in drawing. Components add themselves while enabled,
// so the frame loop never searches the scene.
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
    std::vector<MeshRenderer*> renderers;
    std::vector<MenuFrameRate*> menus;
};

}  // namespace bc
