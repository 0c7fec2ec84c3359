#include "engine/render/MeshDistortion.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace bc {
namespace {

// A force of 1 would flatten a piece to nothing (and beyond it turn it inside out); a part's
// worst dent is about 0.35, so this only guards against bad data.
constexpr float MaxForce = 0.9f;

float UsableForce(float force) { return std::isfinite(force) ? std::clamp(force, 0.0f, MaxForce) : 0.0f; }

// True when `from`'s parents up to and including `top` hold a component T.
template <class T>
bool AboveHas(const Transform& from, const Transform& top)
{
    if (&from == &top) return false;
    for (const Transform* t = from.parent(); t; t = t->parent()) {
        if (t->gameObject().GetComponent<T>()) return true;
        if (t == &top) break;
    }
    return false;
}

}  // namespace

void MeshDistortion::Refresh()
{
    if (entries.empty()) return;
    std::erase_if(_originals, [](const Original& o) { return !o.renderer; });

    const Transform& self = transform();
    for (MeshRenderer* renderer : gameObject().GetComponentsInChildren<MeshRenderer>(true)) {
        Transform& piece = renderer->transform();
        // Particles come and go with their emitter; denting them would fight its animation.
        if (renderer->gameObject().GetComponent<ParticleSystem>() || AboveHas<ParticleSystem>(piece, self)) continue;

        auto it = std::find_if(_originals.begin(), _originals.end(), [&](const Original& o) { return o.renderer == renderer; });
        if (it == _originals.end()) {
            _originals.push_back({renderer, piece.localScale(), renderer->color, piece.localScale(), renderer->color});
            it = std::prev(_originals.end());
        }
        Original& original = *it;
        // Someone else set a new scale or colour since we last wrote one: that is the piece's own now.
        if (piece.localScale() != original.appliedScale) original.scale = piece.localScale();
        if (!(renderer->color == original.appliedColor)) original.color = renderer->color;

        Vector3 squash{1, 1, 1};
        float brightness = 1.0f;
        for (const Entry& entry : entries) {
            const float force = entry.enabled ? UsableForce(entry.force) : 0.0f;
            const Vector3 world = self.TransformDirection(entry.direction);
            if (force <= 0 || !(glm::dot(world, world) > 1e-12f)) continue;
            // The dent's direction seen from the piece, whose own axes its scale is along.
            const Vector3 along = glm::abs(glm::normalize(piece.InverseTransformDirection(glm::normalize(world))));
            squash *= Vector3(1.0f) - force * along;
            brightness *= 1.0f - force;
        }

        // A piece under another piece is squashed with it already; it only darkens.
        const Vector3 scale = AboveHas<MeshRenderer>(piece, self) ? original.scale : original.scale * squash;
        const Color color{original.color.r * brightness, original.color.g * brightness, original.color.b * brightness,
                          original.color.a};
        piece.SetLocalScale(scale);
        renderer->color = color;
        original.appliedScale = scale;
        original.appliedColor = color;
    }
}

}  // namespace bc
