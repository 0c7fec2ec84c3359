// Press events from the primary pointer, through the composed game scene.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "services/IPressInputHandler.h"
#include "services/PressInputHandler.h"
#include "support/HeadlessGame.h"

namespace bc {
namespace {

using ::testing::ElementsAre;

// Each handler appends to `events` as it runs, so the vector holds the order across all three
// kinds of event, and one comparison checks order, count and position together.
class PressInputHandlerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto& handler = game.Resolve<IPressInputHandler>();
        handler.SubscribePressDown(Record("down"));
        handler.SubscribePress(Record("held"));
        handler.SubscribePressUp(Record("up"));
    }
    // The returned handler outlives this call, so it holds its own copy of `name`. Only x is
    // logged, cut to a whole number: a press at {10, 5} becomes "down@10".
    IPressInputHandler::Handler Record(std::string name)
    {
        return IPressInputHandler::Handler::Function(
            [this, name](Vector2 p) { events.push_back(name + "@" + std::to_string(static_cast<int>(p.x))); });
    }
    test::HeadlessGame game;
    std::vector<std::string> events;
};

TEST_F(PressInputHandlerTest, APressOfThreeFramesRaisesDownHeldUpInOrder)
{
    game.input.Press({10, 5});
    game.RunFrames(1);
    game.input.Move({20, 5});
    game.RunFrames(1);
    game.input.Release({30, 5});
    // ElementsAre matches the whole list, so a second "up", or a "held" arriving after the
    // release, would fail the test in the extra frame.
    game.RunFrames(2);
    EXPECT_THAT(events, ElementsAre("down@10", "held@20", "up@30"));
}

TEST_F(PressInputHandlerTest, DownAndUpInOneFrameRaiseOnlyDown)
{
    game.input.Press({1, 1});
    game.input.Release({1, 1});
    // The frames after the first leave room for a late "held" or "up"; the exact match below
    // proves that neither comes.
    game.RunFrames(3);
    EXPECT_THAT(events, ElementsAre("down@1"));
}

TEST_F(PressInputHandlerTest, TwiceSubscribedRunsTwiceAndSelfRemovalWaitsForTheNextRaise)
{
    auto& handler = game.Resolve<IPressInputHandler>();
    int twice = 0;
    auto counted = IPressInputHandler::Handler::Function([&](Vector2) { ++twice; });
    handler.SubscribePress(counted);
    handler.SubscribePress(counted);
    int once = 0;
    // Declared before it is assigned because the lambda captures it by reference and needs the
    // finished handler, when it runs, to unsubscribe itself.
    IPressInputHandler::Handler self;
    self = IPressInputHandler::Handler::Function([&](Vector2) {
        ++once;
        handler.UnsubscribePress(self);
    });
    handler.SubscribePress(self);

    game.input.Press({0, 0});
    game.RunFrames(3);  // down, then held twice
    // Two held frames times two subscriptions give 4. `self` removes itself during the first held
    // raise, so the second no longer reaches it.
    EXPECT_EQ(twice, 4);
    EXPECT_EQ(once, 1);
    handler.UnsubscribePress(counted);
    // No release was scripted, so this frame raises held once more: 4 + 1 = 5. Had both
    // subscriptions gone, the count would have stayed at 4.
    game.RunFrames(1);
    EXPECT_EQ(twice, 5) << "one unsubscription removes one of the two";
}

}  // namespace
}  // namespace bc
