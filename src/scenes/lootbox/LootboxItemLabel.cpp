#include "scenes/lootbox/LootboxItemLabel.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace bc {

bool LootboxItemLabel::Landed() const
{
    const Transform* target = _target.Get();
    const LootboxItemsMovement* movement = _movement.Get();
    if (!target || !target->gameObject().activeInHierarchy()) return false;
    const Transform* holder = target->parent();
    return movement && holder && movement->HasLanded(*holder);
}

void LootboxItemLabel::LateUpdate()
{
    Text* label = _label.Get();
    if (!label) return;
    const bool shown = Landed();
    if (label->gameObject().activeSelf() != shown) label->gameObject().SetActive(shown);
    const Camera* camera = Camera::main();
    const Canvas* canvas = label->canvas();
    if (!shown) {
        _shownFor = 0.0f;
        return;
    }
    // Counted before it is drawn, so the first frame shows a little of it and the fade ends
    // exactly after FadeInTime.
    _shownFor += Time::deltaTime();
    label->color = Color{_color.r, _color.g, _color.b, _color.a * std::clamp(_shownFor / FadeInTime, 0.0f, 1.0f)};
    if (!camera || !canvas) return;
    const Vector3 screen = camera->WorldToScreenPoint(_target.Get()->position() - Vector3(0, _below, 0));
    // Anchored at the canvas's bottom-left, so the offset is the screen point in reference units.
    const float scale = canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1.0f;
    label->rectTransform.anchoredPosition = Vector2(screen.x, screen.y) / scale;
}

}  // namespace bc
