#pragma once
// Tells the object under the pointer that it was pressed: a ray from the main camera through
// the pointer, against every enabled box collider of the active and persistent scenes; the
// nearest hit's IPointerDownHandler components are called. (Screen-space UI will get first
// refusal here once it exists.)
namespace bc {

class SceneManager;

void RoutePointerDown(SceneManager& scenes);

}  // namespace bc
