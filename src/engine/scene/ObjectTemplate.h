#pragma once
// A template of an object tree, as a scene editor would keep one: content data plus the code
// that builds objects from it. Instantiate builds inside a build scope, so every component's
// fields are set before any of them wakes.
#include "engine/core/GameObject.h"

namespace bc {

class ObjectTemplate {
public:
    virtual ~ObjectTemplate() = default;
    // Builds the tree under `parent` (or at the root of `scene`) and answers its root.
    virtual GameObject& Build(Scene& scene, Transform* parent) const = 0;
};

// Builds `source` under `parent` in the parent's scene. The template's own local placement is
// taken relative to the parent.
GameObject& Instantiate(const ObjectTemplate& source, Transform& parent);
// Builds `source` at the root of `scene`.
GameObject& Instantiate(const ObjectTemplate& source, Scene& scene);

}  // namespace bc
