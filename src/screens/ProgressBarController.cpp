/*
 * Places the marker from each progress signal; nothing moves until Construct has subscribed to the
 * bus.
 */
#include "screens/ProgressBarController.h"

#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"

namespace bc {

void ProgressBarController::Construct(DiContainer& container) { Construct(container.Resolve<SignalBus>()); }

void ProgressBarController::Construct(SignalBus& signalBus)
{
    _playerProgressConnection =
        signalBus.Subscribe<GameSignals::PlayerProgressEvent>(this, &ProgressBarController::OnPlayerProgress);
}

void ProgressBarController::OnPlayerProgress(GameSignals::PlayerProgressEvent& evt)
{
    UIElement* indicator = _indicator.Get();
    if (!indicator) return;
    // Borders of -200 and 200 with a Progress of 0.25 put x at -100.
    indicator->rectTransform.anchoredPosition.x = Math::Lerp(_borders.x, _borders.y, evt.Progress);
}

}  // namespace bc
