#include "engine/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"

namespace bc {

Transform::~Transform()
{
    // The scene destroys children before parents; this only unhooks what is left.
    if (!_children.empty()) ++s_parentVersion;
    for (Transform* child : _children) {
        child->_parent = nullptr;
        child->InvalidateWorld();
    }
    if (_parent) {
        auto& siblings = _parent->_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
}

Vector3 Transform::position() const
{
    return _parent ? _parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(const Vector3& p)
{
    _localPosition = _parent ? _parent->InverseTransformPoint(p) : p;
    ++_version;
    InvalidateWorld();
}

Quaternion Transform::rotation() const
{
    if (!_rotationValid) {
        _worldRotation = _parent ? _parent->rotation() * _localRotation : _localRotation;
        _rotationValid = true;
    }
    return _worldRotation;
}

void Transform::SetRotation(const Quaternion& r)
{
    _localRotation = glm::normalize(_parent ? glm::inverse(_parent->rotation()) * r : r);
    ++_version;
    InvalidateWorld();
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& r)
{
    SetPosition(p);
    SetRotation(r);
}

Vector3 Transform::lossyScale() const
{
    return _parent ? _parent->lossyScale() * _localScale : _localScale;
}

void Transform::InvalidateWorld()
{
    // The world rotation is kept by the same rule as the matrix (made valid only with every
    // transform above it), but each is made on its own: stop only where both are stale.
    if (!_worldValid && !_rotationValid) return;
    _worldValid = false;
    _rotationValid = false;
    for (Transform* child : _children) child->InvalidateWorld();
}

const Matrix4& Transform::localToWorldMatrix() const
{
    if (!_worldValid) {
        const Matrix4 local = Math::TRS(_localPosition, _localRotation, _localScale);
        _localToWorld = _parent ? _parent->localToWorldMatrix() * local : local;
        _worldValid = true;
    }
    return _localToWorld;
}

Matrix4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vector3 Transform::TransformPoint(const Vector3& local) const
{
    return Vector3(localToWorldMatrix() * Vector4(local, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const
{
    return Vector3(worldToLocalMatrix() * Vector4(world, 1.0f));
}

void Transform::Rotate(const Vector3& eulers, bool worldSpace)
{
    const Quaternion delta = Math::Euler(eulers);
    if (worldSpace)
        SetRotation(delta * rotation());
    else
        SetLocalRotation(_localRotation * delta);
}

void Transform::Translate(const Vector3& delta, bool worldSpace)
{
    SetPosition(position() + (worldSpace ? delta : rotation() * delta));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays)
{
    if (newParent == _parent || newParent == this) return;
    if (newParent && newParent->IsChildOf(*this)) return;  // would make a cycle
    MarkHierarchyChanged();
    // A new object placed under its parent carries nothing yet (no children, no component
    // besides this one): no cached answer about the objects above anything goes through it.
    if (!_children.empty() || gameObject().components().size() > 1) ++s_parentVersion;
    // The world pose is composed up the parent chain: only worth it when it is to be kept.
    Vector3 worldPos{}, worldScale{};
    Quaternion worldRot{};
    if (worldPositionStays) {
        worldPos = position();
        worldRot = rotation();
        worldScale = lossyScale();
    }
    if (_parent) {
        auto& siblings = _parent->_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    _parent = newParent;
    if (_parent) _parent->_children.push_back(this);
    ++_version;
    InvalidateWorld();
    if (worldPositionStays) {
        SetRotation(worldRot);
        SetPosition(worldPos);
        const Vector3 ps = _parent ? _parent->lossyScale() : Vector3(1);
        _localScale = Vector3(ps.x != 0 ? worldScale.x / ps.x : worldScale.x,
                              ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                              ps.z != 0 ? worldScale.z / ps.z : worldScale.z);
        InvalidateWorld();
    }
}

Transform* Transform::root()
{
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return t;
}

bool Transform::IsChildOf(const Transform& ancestor) const
{
    for (const Transform* t = this; t; t = t->_parent)
        if (t == &ancestor) return true;
    return false;
}

int Transform::GetSiblingIndex() const
{
    if (!_parent) return 0;
    const auto& s = _parent->_children;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

}  // namespace bc
