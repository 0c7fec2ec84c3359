#pragma once
// The game's one-finger input as three events, at most one per frame, each with the pointer's
// screen position (pixels, origin bottom-left).
#include "engine/core/Connection.h"
#include "engine/core/Event.h"
#include "engine/math/Math.h"

namespace bc {

class IPressInputHandler {
public:
    using Handler = Event<Vector2>::Handler;
    virtual ~IPressInputHandler() = default;
    // Subscribing a handler twice makes it run twice; unsubscribing removes the last one made.
    virtual void SubscribePressDown(Handler handler) = 0;
    virtual void UnsubscribePressDown(const Handler& handler) = 0;
    virtual void SubscribePress(Handler handler) = 0;
    virtual void UnsubscribePress(const Handler& handler) = 0;
    virtual void SubscribePressUp(Handler handler) = 0;
    virtual void UnsubscribePressUp(const Handler& handler) = 0;
    // Subscriptions that end with the returned connection (see Connection).
    [[nodiscard]] virtual Connection ConnectPressDown(Handler handler) = 0;
    [[nodiscard]] virtual Connection ConnectPress(Handler handler) = 0;
    [[nodiscard]] virtual Connection ConnectPressUp(Handler handler) = 0;
};

}  // namespace bc
