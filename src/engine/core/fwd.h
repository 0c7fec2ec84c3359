/*
 * Forward declarations let headers name engine types by pointer or reference without including
 * their definitions.
 */
#pragma once
namespace bc {
class Object;
class GameObject;
class Component;
class Transform;
class Scene;
class SceneManager;
class Coroutine;
class Collider;
struct Collision;
template <class T>
class Ref;
}  // namespace bc
