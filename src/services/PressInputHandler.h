#pragma once
// Turns the primary pointer into PressDown (went down this frame), Press (held, not new) and
// PressUp (released, not pressed again). Exactly one branch per frame: a frame in which the
// pointer goes down raises only PressDown, even when it also came up in that frame.
#include "engine/di/Lifecycle.h"
#include "services/IPressInputHandler.h"

namespace bc {

class SignalBus;

class PressInputHandler final : public IPressInputHandler, public ITickable {
public:
    explicit PressInputHandler(SignalBus& signalBus);

    void SubscribePressDown(Handler handler) override { _pressDown.Subscribe(std::move(handler)); }
    void UnsubscribePressDown(const Handler& handler) override { _pressDown.Unsubscribe(handler); }
    void SubscribePress(Handler handler) override { _press.Subscribe(std::move(handler)); }
    void UnsubscribePress(const Handler& handler) override { _press.Unsubscribe(handler); }
    void SubscribePressUp(Handler handler) override { _pressUp.Subscribe(std::move(handler)); }
    void UnsubscribePressUp(const Handler& handler) override { _pressUp.Unsubscribe(handler); }
    Connection ConnectPressDown(Handler handler) override { return _pressDown.Connect(std::move(handler)); }
    Connection ConnectPress(Handler handler) override { return _press.Connect(std::move(handler)); }
    Connection ConnectPressUp(Handler handler) override { return _pressUp.Connect(std::move(handler)); }

    void Tick() override;

private:
    void Raise(Event<Vector2>& event, const char* name);

    SignalBus& _signalBus;  // received like every service; the touch signals are not declared
    Event<Vector2> _pressDown;
    Event<Vector2> _press;
    Event<Vector2> _pressUp;
};

}  // namespace bc
