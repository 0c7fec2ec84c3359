#include "screens/MarketingHand.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIElement.h"

namespace bc {

namespace {

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Math::Clamp01(t); }

// Pixels per reference unit of the hand's canvas; 0 when there is none to place it on.
float CanvasScale(const UIElement* element)
{
    const Canvas* canvas = element ? element->canvas() : nullptr;
    const float scale = canvas ? canvas->scaleFactor() : 0.0f;
    return std::isfinite(scale) && scale > 0.0f ? scale : 0.0f;
}

}  // namespace

Vector3 MarketingHand::Position() const
{
    const UIElement* element = GetComponent<UIElement>();
    const float scale = CanvasScale(element);
    if (scale == 0.0f) return _lastPos;
    const Vector2 p = element->rectTransform.anchoredPosition * scale;
    return {p.x, p.y, 0.0f};
}

void MarketingHand::SetPosition(const Vector3& position)
{
    UIElement* element = GetComponent<UIElement>();
    const float scale = CanvasScale(element);
    if (scale == 0.0f) return;
    element->rectTransform.anchoredPosition = Vector2(position.x, position.y) / scale;
}

void MarketingHand::Start()
{
    // At rest just beyond the right edge and below the bottom one.
    _defaultPos = {static_cast<float>(Screen::width()) + 200.0f, -100.0f, 0.0f};
    SetPosition(_defaultPos);
    _target = _defaultPos;
    _defaultScale = transform().localScale();
}

void MarketingHand::Update()
{
    const float dt = Time::unscaledDeltaTime();
    const Vector2 pointer = Input::pointerPosition();
    const Vector3 touched{pointer.x + _offset.x, pointer.y + _offset.y, 0.0f};
    if (Input::GetPointerDown()) {
        _speed = 30.0f;
        _currentDelay = 0.0f;
        _target = touched;
        _defaultPos.y = touched.y;
        _scaler = StartCoroutine(ScalerDelay());
        _canScale = false;
    } else if (Input::GetPointer()) {
        _target = touched;
        _defaultPos.y = Math::Lerp(_defaultPos.y, touched.y, dt);
        _currentDelay = 0.0f;
    } else if (Input::GetPointerUp()) {
        // Back to rest somewhere near the height of the last touch, not always the same spot.
        _defaultPos.y -= static_cast<float>(Random::Range(-200, 200));
        StopCoroutine(_scaler);
        _canScale = false;
    }

    _currentDelay += dt;
    if (_currentDelay >= _delayMax) {
        _target = _defaultPos;
        _speed = 4.0f;
    }

    const float grow = _canScale ? 1.0f : 1.1f;
    transform().SetLocalScale(Lerp(transform().localScale(), _defaultScale * grow, dt * 20.0f));
    SetPosition(Lerp(Position(), _target, dt * _speed));
    _lastPos = Position();

    // The lean follows where the hand heads, as a fraction of the screen: 35 degrees towards
    // the lower left corner, -15 towards the upper right.
    const float width = static_cast<float>(Screen::width());
    const float height = static_cast<float>(Screen::height());
    if (width > 0.0f && height > 0.0f)
        _p = Lerp(_p, {_target.x / width, _target.y / height, 0.0f}, dt * 10.0f);
    const float k = Math::Clamp01((_p.x + _p.y) * 0.5f);
    transform().SetLocalEulerAngles({0.0f, 0.0f, 35.0f - 50.0f * k});
}

Coroutine MarketingHand::ScalerDelay()
{
    _canScale = false;
    // Checked once per frame, after that frame's step has moved the hand.
    do {
        co_await NextFrame{};
    } while (glm::distance(Position(), _lastPos) > 1.0f);
    _canScale = true;
}

}  // namespace bc
