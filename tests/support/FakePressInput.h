/*
 * Implements the press interface on three public events: each subscribe, unsubscribe or connect
 * call goes to the event of its kind, and the test raises that event in place of a pointer. The
 * three are independent, so `up` can be raised without an earlier `down`, and no frame has to run.
 */
#pragma once
// A press input whose events the test raises itself: down.Raise(p), held.Raise(p), up.Raise(p).
#include "engine/core/Event.h"
#include "services/IPressInputHandler.h"

namespace bc::test {

class FakePressInput final : public IPressInputHandler {
public:
    void SubscribePressDown(Handler h) override { down.Subscribe(std::move(h)); }
    void UnsubscribePressDown(const Handler& h) override { down.Unsubscribe(h); }
    void SubscribePress(Handler h) override { held.Subscribe(std::move(h)); }
    void UnsubscribePress(const Handler& h) override { held.Unsubscribe(h); }
    void SubscribePressUp(Handler h) override { up.Subscribe(std::move(h)); }
    void UnsubscribePressUp(const Handler& h) override { up.Unsubscribe(h); }
    // The Connect calls pass the event's Connection back to the caller, while a Subscribe call
    // returns nothing and is undone by giving the handler to the matching Unsubscribe.
    Connection ConnectPressDown(Handler h) override { return down.Connect(std::move(h)); }
    Connection ConnectPress(Handler h) override { return held.Connect(std::move(h)); }
    Connection ConnectPressUp(Handler h) override { return up.Connect(std::move(h)); }
    Event<Vector2> down, held, up;
};

}  // namespace bc::test
