#pragma once
// Gathers what the main camera of the active scene sees into a FrameDrawData.
#include "engine/render/FrameDrawData.h"

namespace bc {

class SceneManager;

// False when there is no camera to draw with; the frame then shows only the clear colour.
bool CollectFrame(SceneManager& scenes, FrameDrawData& out);

}  // namespace bc
