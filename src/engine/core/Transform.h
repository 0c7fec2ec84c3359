#pragma once
// Position, rotation and scale relative to the parent. World values are composed from the
// parent chain; the local-to-world matrix is kept until this transform or one above it changes,
// because the renderer asks for every object's every frame and most of them never move.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace bc {

class Transform final : public Component {
public:
    ~Transform() override;

    Vector3 localPosition() const { return _localPosition; }
    void SetLocalPosition(const Vector3& p)
    {
        _localPosition = p;
        ++_version;
        InvalidateWorld();
    }
    Quaternion localRotation() const { return _localRotation; }
    void SetLocalRotation(const Quaternion& r)
    {
        _localRotation = glm::normalize(r);
        ++_version;
        InvalidateWorld();
    }
    Vector3 localScale() const { return _localScale; }
    void SetLocalScale(const Vector3& s)
    {
        _localScale = s;
        ++_version;
        InvalidateWorld();
    }
    Vector3 localEulerAngles() const { return Math::EulerAngles(_localRotation); }
    void SetLocalEulerAngles(const Vector3& e)
    {
        _localRotation = Math::Euler(e);
        ++_version;
        InvalidateWorld();
    }

    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& r);
    Vector3 eulerAngles() const { return Math::EulerAngles(rotation()); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Math::Euler(e)); }
    Vector3 lossyScale() const;
    void SetPositionAndRotation(const Vector3& p, const Quaternion& r);

    Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }
    Vector3 up() const { return rotation() * Vector3(0, 1, 0); }
    Vector3 right() const { return rotation() * Vector3(1, 0, 0); }

    // The reference stays valid until this transform or one above it changes.
    const Matrix4& localToWorldMatrix() const;
    Matrix4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(const Vector3& world) const { return glm::inverse(rotation()) * world; }

    // Rotation by Euler angles about the object's own axes (self) or the world's.
    void Rotate(const Vector3& eulers, bool worldSpace = false);
    void Translate(const Vector3& delta, bool worldSpace = false);

    Transform* parent() const { return _parent; }
    // With worldPositionStays the object keeps its world pose under the new parent.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const { return _children.at(static_cast<std::size_t>(index)); }
    const std::vector<Transform*>& children() const { return _children; }
    Transform* root();
    bool IsChildOf(const Transform& ancestor) const;
    int GetSiblingIndex() const;

    // Changes whenever any object gets a new parent or gains or loses a component, in any
    // scene: a cache of "the nearest component of a kind above this object" is good for as long
    // as it stays the same.
    static std::uint64_t hierarchyVersion() { return s_hierarchyVersion; }
    static void MarkHierarchyChanged() { ++s_hierarchyVersion; }
    // Changes only when an object with children or components gets a new parent or loses
    // it, in any scene: for a cache of "the nearest component of a kind above" that a
    // component added elsewhere (an effect, a label) or a new object cannot make wrong.
    static std::uint64_t parentVersion() { return s_parentVersion; }

    // Grows with every change of this object's local position, rotation or scale. Only ever
    // grows, so the sum over a fixed parent chain changes exactly when something on it moved:
    // the physics world skips the colliders whose chain stayed put.
    std::uint64_t localVersion() const { return _version; }

private:
    // Every change of a local value or of the parent comes through here. Invariant: a transform
    // whose matrix is stale has only stale ones below it, so marking stops at the first one
    // already marked and a subtree that moves every step costs one walk per step at most.
    void InvalidateWorld();

    static inline std::uint64_t s_hierarchyVersion = 0;
    static inline std::uint64_t s_parentVersion = 0;
    Vector3 _localPosition{0, 0, 0};
    Quaternion _localRotation{1, 0, 0, 0};
    Vector3 _localScale{1, 1, 1};
    std::uint64_t _version = 0;           // see localVersion
    Transform* _parent = nullptr;         // kept consistent by SetParent and destruction
    std::vector<Transform*> _children;    // in sibling order
    mutable Matrix4 _localToWorld{1.0f};  // valid while _worldValid
    mutable bool _worldValid = false;
    // rotation() composes the parent chain; gauges, tweens and the physics ask for it every
    // frame of objects that mostly stay put.
    mutable Quaternion _worldRotation{1, 0, 0, 0};  // valid while _rotationValid
    mutable bool _rotationValid = false;
};

}  // namespace bc
