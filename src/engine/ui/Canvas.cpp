/*
 * Works out the pixel scale of a UI tree from the current screen size, and keeps the canvas listed
 * in its scene's UI registry while enabled.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Screen.h"
#include "engine/scene/RegistryList.h"
#include "engine/ui/UIRegistry.h"

namespace bc {

float Canvas::scaleFactor() const
{
    // A zero or negative reference would divide by zero; treat it as "no scaling".
    if (!(referenceResolution.x > 0) || !(referenceResolution.y > 0)) return 1.0f;
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float logWidth = std::log2(static_cast<float>(Screen::width()) / referenceResolution.x);
    const float logHeight = std::log2(static_cast<float>(Screen::height()) / referenceResolution.y);
    // For a 1080x1920 reference on a 2160x1920 screen, the logs are 1 and 0; a match of 0.5 gives
    // 2^0.5, about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

Rect Canvas::screenRect() const
{
    return {{0, 0}, {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}};
}

void Canvas::OnEnable() { RegistryList::Add(scene().System<UIRegistry>().canvases, this); }
void Canvas::OnDisable() { RegistryList::Remove(scene().System<UIRegistry>().canvases, this); }

}  // namespace bc
