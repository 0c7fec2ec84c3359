#include "scenes/lootbox/LootboxItemLabel.h"

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace bc {

void LootboxItemLabel::LateUpdate()
{
    Text* label = _label.Get();
    if (!label) return;
    Transform* target = _target.Get();
    const bool shown = target && target->gameObject().activeInHierarchy();
    if (label->gameObject().activeSelf() != shown) label->gameObject().SetActive(shown);
    const Camera* camera = Camera::main();
    const Canvas* canvas = label->canvas();
    if (!shown || !camera || !canvas) return;
    const Vector3 screen = camera->WorldToScreenPoint(target->position() - Vector3(0, _below, 0));
    // Anchored at the canvas's bottom-left, so the offset is the screen point in reference units.
    const float scale = canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1.0f;
    label->rectTransform.anchoredPosition = Vector2(screen.x, screen.y) / scale;
}

}  // namespace bc
