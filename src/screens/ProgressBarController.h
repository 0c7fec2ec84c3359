#pragma once
// The track progress marker: slid along its bar, its local x running from the start border at
// the start of the track to the end border at its end; its y stays.
#include "messaging/GameSignals.h"
#include "engine/core/Connection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/di/IInjectable.h"
#include "engine/math/Math.h"
#include "engine/ui/UIElement.h"

namespace bc {

class SignalBus;

class ProgressBarController final : public Component, public IInjectable {
public:
    // Reference units along the bar: x at the start of the track, y at its end.
    void SetIndicator(UIElement* indicator, Vector2 borders)  // scene builder side
    {
        _indicator = indicator;
        _borders = borders;
    }
    void Construct(DiContainer& container) override;
    void Construct(SignalBus& signalBus);

    void OnPlayerProgress(GameSignals::PlayerProgressEvent& evt);

private:
    Ref<UIElement> _indicator;
    Vector2 _borders{0.0f, 0.0f};
    Connection _playerProgressConnection;
};

}  // namespace bc
