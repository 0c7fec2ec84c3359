// The in-run tutorial's prompts: press from the start until the second frame of a hold,
// release while a tutorial stop holds time, and the release that lets time run again.
#include <gtest/gtest.h>

#include <vector>

#include "messaging/GameSignals.h"
#include "engine/di/SignalBus.h"
#include "run/RunTestSupport.h"
#include "run/tutorial/GameTutorialController.h"
#include "services/PressInputHandler.h"
#include "support/EngineFixture.h"

namespace bc {
namespace {

class GameTutorialControllerTest : public test::EngineFixture {
protected:
    GameTutorialControllerTest()
    {
        bus.DeclareSignal<GameSignals::TutorialTimeStopEvent>();
        connections.push_back(bus.Subscribe<GameSignals::TutorialTimeStopEvent>(
            [this](GameSignals::TutorialTimeStopEvent& evt) { stops.push_back(evt.IsEnable); }));
        pressPrompt = &scene().CreateGameObject("PressPrompt");
        releasePrompt = &scene().CreateGameObject("ReleasePrompt");
        pressPrompt->SetActive(false);
        releasePrompt->SetActive(false);
        GameObject& object = scene().CreateGameObject("Tutorial");
        controller = &object.AddComponent<GameTutorialController>();
        controller->SetPrompts(pressPrompt, releasePrompt);
        controller->Construct(bus, press);
        RunFrames(1);  // Start
    }
    // The scene's objects go before the input they listen to, as in the game (the container
    // outlives the scene's objects).
    ~GameTutorialControllerTest() override { scene().Clear(); }
    void Stop(bool enable)
    {
        GameSignals::TutorialTimeStopEvent evt;
        evt.IsEnable = enable;
        bus.Fire(evt);
    }

    SignalBus bus;
    std::vector<Connection> connections;
    test::FakePressInput press;
    GameObject* pressPrompt = nullptr;
    GameObject* releasePrompt = nullptr;
    GameTutorialController* controller = nullptr;
    std::vector<bool> stops;
};

TEST_F(GameTutorialControllerTest, PressPromptGoesOnTheHoldsSecondFrame)
{
    EXPECT_TRUE(pressPrompt->activeSelf());
    press.down.Raise("test", {1, 1});
    press.up.Raise("test", {1, 1});
    EXPECT_TRUE(pressPrompt->activeSelf()) << "a one-frame tap raises no Press";
    press.down.Raise("test", {1, 1});
    press.held.Raise("test", {1, 1});
    EXPECT_FALSE(pressPrompt->activeSelf());
    press.up.Raise("test", {1, 1});
    EXPECT_FALSE(releasePrompt->activeSelf()) << "no stop, no release prompt";
    EXPECT_TRUE(stops.empty());
    EXPECT_EQ(press.up.HandlerCount(), 0u) << "the release is heard only while its prompt shows";
}

TEST_F(GameTutorialControllerTest, ReleaseAfterAStopHidesThePromptAndResumesOnce)
{
    Stop(false);
    EXPECT_FALSE(releasePrompt->activeSelf()) << "a resume shows nothing";
    stops.clear();

    Stop(true);
    Stop(true);  // a second stop while the prompt shows must not double the release
    EXPECT_TRUE(releasePrompt->activeSelf());
    press.held.Raise("test", {1, 1});
    EXPECT_TRUE(releasePrompt->activeSelf()) << "holding changes nothing";
    stops.clear();

    press.up.Raise("test", {1, 1});
    EXPECT_FALSE(releasePrompt->activeSelf());
    EXPECT_EQ(stops, std::vector<bool>{false});
    press.up.Raise("test", {1, 1});
    EXPECT_EQ(stops.size(), 1u) << "later releases do nothing";
    EXPECT_EQ(press.up.HandlerCount(), 0u);
}

TEST_F(GameTutorialControllerTest, LetsGoOfTheInputWhenDestroyed)
{
    Stop(true);
    EXPECT_GT(press.held.HandlerCount(), 0u);
    EXPECT_GT(press.up.HandlerCount(), 0u);
    GameObject::Destroy(&controller->gameObject());
    RunFrames(1);
    EXPECT_EQ(press.held.HandlerCount(), 0u);
    EXPECT_EQ(press.up.HandlerCount(), 0u);
}

// Through the real input handler: a tap of one frame leaves the prompt, a hold hides it.
TEST_F(GameTutorialControllerTest, RealInputHidesThePromptOnlyWhenHeld)
{
    PressInputHandler handler(bus);
    GameObject& prompt = scene().CreateGameObject("Prompt2");
    GameObject& object = scene().CreateGameObject("Tutorial2");
    auto& tutorial = object.AddComponent<GameTutorialController>();
    tutorial.SetPrompts(&prompt, nullptr);
    tutorial.Construct(bus, handler);
    auto frame = [&] {
        RunFrames(1);
        handler.Tick();
    };
    frame();
    input.Press({10, 10});
    frame();
    input.Release({10, 10});
    frame();
    EXPECT_TRUE(prompt.activeSelf()) << "tap";
    input.Press({10, 10});
    frame();
    EXPECT_TRUE(prompt.activeSelf()) << "first frame of the hold";
    frame();
    EXPECT_FALSE(prompt.activeSelf()) << "second frame of the hold";
    GameObject::Destroy(&object);  // lets go of the handler before it goes
    frame();
}

}  // namespace
}  // namespace bc
