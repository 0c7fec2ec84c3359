/*
 * Runs a template's Build inside a build scope on the target scene and returns the new root.
 */
#include "engine/scene/ObjectTemplate.h"

#include "engine/scene/Scene.h"

namespace bc {

GameObject& Instantiate(const ObjectTemplate& source, Transform& parent)
{
    Scene& scene = parent.scene();
    Scene::BuildScope build(scene);
    // The scope closes after Build returns, so active objects wake before the caller gets the
    // root, unless an outer build is open.
    return source.Build(scene, &parent);
}

GameObject& Instantiate(const ObjectTemplate& source, Scene& scene)
{
    Scene::BuildScope build(scene);
    return source.Build(scene, nullptr);
}

}  // namespace bc
