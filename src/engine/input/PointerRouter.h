#pragma once
// Tells what is under the pointer that it was pressed. Screen-space UI gets first refusal: the
// topmost enabled UI element that wants the pointer takes the press (its pointer-down handlers
// are called, a button under it is pressed and clicks on a release over the same button), and
// the press is marked consumed for its whole length. Otherwise a ray from the main camera
// through the pointer is cast against every enabled box collider of the active and persistent
// scenes; the nearest hit's IPointerDownHandler components are called.
namespace bc {

class SceneManager;

// Called once per frame, after Input::Apply.
void RoutePointerDown(SceneManager& scenes);

}  // namespace bc
