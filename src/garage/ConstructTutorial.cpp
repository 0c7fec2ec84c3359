#include "garage/ConstructTutorial.h"

#include <algorithm>
#include <optional>

#include "engine/core/Time.h"
#include "engine/di/DiContainer.h"
#include "engine/ui/Canvas.h"
#include "garage/ConstructScreen.h"
#include "grid/IGridConstructor.h"
#include "services/ICameraTransformer.h"
#include "services/IPressInputHandler.h"
#include "services/PlayerPrefsService.h"

namespace bc {

void ConstructTutorial::Construct(DiContainer& container)
{
    Construct(container.Resolve<ICameraTransformer>(), container.Resolve<IGridConstructor>(),
              container.Resolve<IPressInputHandler>());
}

void ConstructTutorial::Construct(ICameraTransformer& cameraTransformer, IGridConstructor& gridConstructor,
                                  IPressInputHandler& inputHandler)
{
    _cameraTransformer = &cameraTransformer;
    _gridConstructor = &gridConstructor;
    _inputHandler = &inputHandler;
}

void ConstructTutorial::Start()
{
    SetFingerShown(false);
    if (PlayerPrefsService::GetBoolValue(PlayerPrefsService::WasConstructTutorialPlayed) ||
        PlayerPrefsService::GetBoolValue(PlayerPrefsService::IsFirstTimeLaunch))
        return;
    const ConstructScreen* screen = _constructScreen.Get();
    if (!screen || !screen->GetFirstCellScreenPosition() || !_inputHandler || !_cameraTransformer || !_gridConstructor)
        return;
    _pressDownConnection = _inputHandler->ConnectPressDown(
        IPressInputHandler::Handler::Method(this, &ConstructTutorial::InputHandlerOnPressDown));
    StartCoroutine(FingerCor(2.0f));
}

Coroutine ConstructTutorial::FingerCor(float moveTime)
{
    // The menu has its final layout once this frame is over.
    co_await EndOfFrame{};
    const ConstructScreen* screen = _constructScreen.Get();
    const std::optional<Vector2> first = screen ? screen->GetFirstCellScreenPosition() : std::nullopt;
    if (_dismissed || !first) co_return;
    SetFingerShown(true);
    _startPosition = *first;
    _endPosition = _cameraTransformer->GetScreenFormWorld(_gridConstructor->GetCellWorldPosition(_cell.x, _cell.y));
    _isFingerMoving = true;

    while (_isFingerMoving) {
        float t = 0.0f;
        while (t < moveTime) {
            const float p = std::clamp(_movementCurve.Evaluate(t / moveTime), 0.0f, 1.0f);
            PlaceFinger(_startPosition + (_endPosition - _startPosition) * p + _offset);
            co_await NextFrame{};
            t += Time::deltaTime();
        }
        PlaceFinger(_startPosition + _offset);
        co_await NextFrame{};
    }
}

void ConstructTutorial::InputHandlerOnPressDown(Vector2)
{
    _isFingerMoving = false;
    _dismissed = true;
    // Stored with the next save, at the latest when the garage stores its parts.
    PlayerPrefsService::SetBoolValue(PlayerPrefsService::WasConstructTutorialPlayed, true);
    _pressDownConnection.Reset();
    SetFingerShown(false);
}

void ConstructTutorial::SetFingerShown(bool shown)
{
    if (UIElement* finger = _fingerTransform.Get()) finger->gameObject().SetActive(shown);
}

// Moves the finger's pivot onto a screen point. Its rect is laid out from its anchored position
// in reference units, so the pixel distance to go is scaled back into them.
void ConstructTutorial::PlaceFinger(Vector2 screenPosition)
{
    UIElement* finger = _fingerTransform.Get();
    if (!finger) return;
    const Canvas* canvas = finger->canvas();
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    if (!(scale > 0.0f)) return;  // a window of no size has no point to go to
    const Rect rect = finger->screenRect();
    const Vector2 pivotAt = rect.min + rect.size * finger->rectTransform.pivot;
    finger->rectTransform.anchoredPosition += (screenPosition - pivotAt) / scale;
}

}  // namespace bc
