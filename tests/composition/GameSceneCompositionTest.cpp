// The composed game scene: single instances, ticks, and what a reload keeps.
#include <gtest/gtest.h>

#include "messaging/EventManager.h"
#include "messaging/GameEvents.h"
#include "messaging/GameEventsHandler.h"
#include "messaging/GameSignals.h"
#include "services/GridVisual.h"
#include "engine/core/Time.h"
#include "engine/di/SignalBus.h"
#include "run/levels/ILevelSpawner.h"
#include "run/levels/IPlayerProgressController.h"
#include "run/levels/LevelSpawner.h"
#include "run/levels/PlayerProgressController.h"
#include "run/time/GameTimeController.h"
#include "run/time/IGameTimeController.h"
#include "services/AsyncTaskProcessor.h"
#include "services/IAsyncTaskProcessor.h"
#include "services/ICameraTransformer.h"
#include "services/IPressInputHandler.h"
#include "services/IUniqueIDProvider.h"
#include "services/PressInputHandler.h"
#include "services/TaskProcess.h"
#include "support/HeadlessGame.h"
#include "vehicle/VehicleWrapper.h"

namespace bc {
namespace {

struct GameOverListener {
    int calls = 0;
    void OnGameOver(GameOverEvent&) { ++calls; }
};

TEST(GameSceneCompositionTest, EveryBindingIsOneSharedInstance)
{
    test::HeadlessGame game;
    EXPECT_EQ(&game.Resolve<IPressInputHandler>(), static_cast<IPressInputHandler*>(&game.Resolve<PressInputHandler>()));
    EXPECT_EQ(&game.Resolve<IAsyncTaskProcessor>(), static_cast<IAsyncTaskProcessor*>(&game.Resolve<AsyncTaskProcessor>()));
    EXPECT_EQ(&game.Resolve<SignalBus>(), &game.Resolve<SignalBus>());
    EXPECT_NE(game.scene().FindObjectOfType<GridVisual>(), nullptr);
    EXPECT_TRUE(game.Resolve<SignalBus>().IsDeclared<GameOverEvent>());
}

// The run's three services: the time controller and the level spawner only behind their
// interfaces, the progress report by its class too; all made at composition and, for the
// progress report, ticked by the container.
TEST(GameSceneCompositionTest, TheRunServicesAreBoundBehindTheirInterfaces)
{
    int reports = 0;  // outlives the game, whose bus calls back into it
    test::HeadlessGame game;
    DiContainer& c = game.container();

    // Nobody asks for the time controller, yet the first launch's vehicle gets its slow start.
    game.RunFrames(2);
    ASSERT_TRUE(game.content.settings.gameTime);
    EXPECT_FLOAT_EQ(Time::timeScale(), game.content.settings.gameTime->SlowEffect());

    EXPECT_TRUE(c.IsBound<IGameTimeController>());
    EXPECT_FALSE(c.IsBound<GameTimeController>());
    EXPECT_TRUE(c.IsBound<ILevelSpawner>());
    EXPECT_FALSE(c.IsBound<LevelSpawner>());
    EXPECT_EQ(&c.Resolve<IPlayerProgressController>(),
              static_cast<IPlayerProgressController*>(&c.Resolve<PlayerProgressController>()));

    // The spawner handed out is the one that built this scene's level and set the vehicle on it.
    const Level* level = c.Resolve<ILevelSpawner>().CurrentLevel();
    ASSERT_NE(level, nullptr);
    const auto* wrapper = game.scene().FindObjectOfType<VehicleWrapper>(true);
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(wrapper->SplineProjector()->track(), level->Spline());

    const Connection counting = c.Resolve<SignalBus>().Subscribe<GameSignals::PlayerProgressEvent>([&reports] { ++reports; });
    game.RunFrames(3);
    EXPECT_EQ(reports, 3) << "one progress report a frame";
}

TEST(GameSceneCompositionTest, TheContainerTicksTheTaskProcessorEveryFrame)
{
    // A returning player: no vehicle is assembled at the start, so no slow-motion start queues
    // a process of its own (the processor runs the newest one first).
    test::HeadlessGame game(test::HeadlessGame::ReturningPlayer());
    int steps = 0;
    auto count = [](int* n) -> TaskProcess {
        for (int i = 0; i < 3; ++i) {
            ++*n;
            co_yield std::nullopt;
        }
    };
    bool done = false;
    game.Resolve<IAsyncTaskProcessor>().Process(std::make_unique<TaskProcess>(count(&steps)), [&] { done = true; });
    game.RunFrames(4);
    EXPECT_EQ(steps, 3);
    EXPECT_TRUE(done);
}

TEST(GameSceneCompositionTest, AReloadComposesAfreshButTheGlobalBusKeepsItsListeners)
{
    // A returning player with an empty garage: no part takes a number before the test does.
    test::HeadlessGame game(test::HeadlessGame::ReturningPlayer());
    GameOverListener listener;
    EventManager::AddListener<GameOverEvent>(&listener, &GameOverListener::OnGameOver);

    auto& ids = game.Resolve<IUniqueIDProvider>();
    EXPECT_EQ(ids.GetID(), 0);
    EXPECT_EQ(ids.GetID(), 1);
    Ref<GridVisual> oldView = game.scene().FindObjectOfType<GridVisual>();
    ASSERT_TRUE(oldView);

    game.Reload();
    EXPECT_FALSE(oldView) << "handles into the old scene read absent";
    EXPECT_TRUE(game.scene().FindObjectOfType<GridVisual>());
    EXPECT_EQ(game.Resolve<IUniqueIDProvider>().GetID(), 0) << "a new scene numbers from 0 again";

    EventManager::Broadcast(GameEventsHandler::GameOverEvent());
    EXPECT_EQ(listener.calls, 1);
    EventManager::RemoveListener<GameOverEvent>(&listener, &GameOverListener::OnGameOver);
}

}  // namespace
}  // namespace bc
