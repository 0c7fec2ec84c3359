// The autoplay bot against a miniature game: a game scene with a signal bus and a canvas of
// named buttons, and a second scene with a collect button. The test plays the game's part
// (fires vehicle ready, coins and game overs, shows and hides widgets); the bot may only act
// through the pointer, so every check is on what the pointer did.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/autoplay/AutoplayBot.h"
#include "messaging/EventManager.h"
#include "messaging/GameEvents.h"
#include "messaging/GameSignals.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/di/DiContainer.h"
#include "engine/di/IInstaller.h"
#include "engine/di/SceneContext.h"
#include "engine/di/SignalBus.h"
#include "engine/di/SignalBusInstaller.h"
#include "engine/input/Input.h"
#include "engine/loop/Engine.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/IRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRegistry.h"
#include "scenes/ui/UiNames.h"
#include "services/VarSaver.h"

namespace bc {
namespace {

// Resolves the bus while installing, so it has to be added after SignalBusInstaller. The tests
// fire these two signals by hand; a signal fired on this bus has to be declared here first.
class MiniSignals final : public IInstaller {
public:
    void InstallBindings(DiContainer& c) override
    {
        SignalBus& bus = c.Resolve<SignalBus>();
        bus.DeclareSignal<VehicleReadyEvent>();
        bus.DeclareSignal<GameSignals::CoinCollectEvent>();
    }
};

// The widgets of the scene now loaded; rebuilt hidden at every load, as the game's are.
struct MiniWidgets {
    // BuildGame fills all of these except collect, and BuildLootbox fills collect alone, so a test
    // may use only the widgets of the scene that is loaded at that moment.
    Ref<Button> start, help, reset, next, restart, collect, cover;
    Ref<GameObject> releasePrompt;
    // Points into the game scene's container and stays null in the lootbox scene, so no bus signal
    // can be fired there.
    SignalBus* bus = nullptr;
    // Counts start again at zero with every load, since both builders replace the whole struct. A
    // click that reloads the scene is therefore checked through gameLoads, which lives outside it.
    int startClicks = 0, helpClicks = 0, resetClicks = 0, nextClicks = 0, restartClicks = 0, coverClicks = 0,
        collectClicks = 0;
    // Starts off the screen, so a button that was never clicked cannot pass for one clicked at a
    // real position.
    Vector2 lastClickAt{-1, -1};
};

// Start builds the bot and engine and loads the game scene. A test then alternates between playing
// the game's part through w, VehicleReady and GameOver, and running frames in which the bot
// answers with the pointer.
class AutoplayBotTest : public ::testing::Test {
protected:
    // Time, Input and VarSaver are process-wide, so values left by an earlier test would leak into
    // this one. Tests that loop over cases also call TearDown and SetUp themselves to get a fresh
    // start per case.
    void SetUp() override
    {
        Log::SetLevel(LogLevel::Error);
        Time::Reset();
        Input::Reset();
        VarSaver::MoneyTotal = 0;
    }
    void TearDown() override
    {
        // The guard matters: looping tests call this before the first Start, and the framework
        // calls it again at the end. Scenes are unloaded while the engine and the bot they refer
        // to still exist.
        if (engine) engine->scenes().UnloadAll();
        // The engine was constructed with a reference to the bot, so it has to go first.
        engine.reset();
        bot.reset();
        Time::Reset();
        Input::Reset();
    }

    void Start(AutoplayBot::Settings settings = {})
    {
        bot = std::make_unique<AutoplayBot>(settings, [this](const std::string& line) { lines.push_back(line); });
        engine = std::make_unique<Engine>(renderer, *bot, false);
        bot->Attach(engine->scenes());
        engine->scenes().Register(0, "Mini", [this](Scene& s) { BuildGame(s); });
        engine->scenes().Register(1, "MiniLootbox", [this](Scene& s) { BuildLootbox(s); });
        engine->scenes().LoadScene(0);
        // LoadScene only queues the load. Applying it here means w is filled when Start returns,
        // without a frame having been run.
        engine->scenes().ApplyPendingLoad();
    }
    void Frames(int count)
    {
        // Each frame is a sixtieth of a second of game time, so 60 frames are one second. A quit
        // request ends the loop early, as it would end the real game loop.
        for (int i = 0; i < count && !bot->QuitRequested(); ++i) engine->RunFrame(1.0f / 60.0f);
    }
    // Runs frames until `done` holds; false when it never did within `limit` frames.
    template <class F>
    bool FramesUntil(F done, int limit = 300)
    {
        // The condition is first tested after a frame has run, so the bot gets a chance to act
        // even if it already held. A quit request also ends the wait, and the last test of the
        // condition then decides the result.
        for (int i = 0; i < limit && !bot->QuitRequested(); ++i) {
            engine->RunFrame(1.0f / 60.0f);
            if (done()) return true;
        }
        return done();
    }
    // Both at() and parse() throw, so a missing or malformed line fails the test instead of giving
    // a wrong value.
    nlohmann::json Line(std::size_t i) const { return nlohmann::json::parse(lines.at(i)); }
    bool PointerOverUi() { return UIRegistry::HitTest(engine->scenes(), Input::pointerPosition()) != nullptr; }

    // The offset is measured from the canvas centre. On the 1280 by 720 screen an offset of {0,
    // -200} puts the centre at (640, 160), and the 200 by 80 button covers x 540 to 740 and y 120
    // to 200.
    Button& AddButton(GameObject& canvas, const char* name, Vector2 offset, int* clicks, bool active = false)
    {
        GameObject& object = canvas.scene().CreateGameObject(name, &canvas.transform());
        auto& button = object.AddComponent<Button>();
        button.rectTransform.anchoredPosition = offset;
        button.rectTransform.sizeDelta = {200, 80};
        // The handler keeps a pointer to a counter inside w. That stays valid across loads because
        // w is a fixture member which is assigned in place, never reallocated.
        button.onClick.Subscribe(Event<>::Handler::Function([this, clicks] {
            ++*clicks;
            w.lastClickAt = Input::pointerPosition();
        }));
        object.SetActive(active);
        return button;
    }
    GameObject& MakeCanvas(Scene& s)
    {
        GameObject& object = s.CreateGameObject(UiNames::Canvas);
        auto& canvas = object.AddComponent<Canvas>();
        canvas.referenceResolution = {1280, 720};  // one reference unit is one pixel
        return object;
    }

    void BuildGame(Scene& s)
    {
        // Drops the references to the previous scene's objects and zeroes the click counts before
        // the new widgets go in.
        w = {};
        auto& context = s.CreateGameObject("SceneContext").AddComponent<SceneContext>();
        GameObject& canvas = MakeCanvas(s);
        // A banner over the upper half: the bot must hold below it, not on it.
        GameObject& banner = s.CreateGameObject("Banner", &canvas.transform());
        auto& image = banner.AddComponent<Image>();
        // Anchors from half height to the top with no extra size stretch the banner over y 360 to
        // 720 at full width.
        image.rectTransform.anchorMin = {0, 0.5f};
        image.rectTransform.anchorMax = {1, 1};
        image.rectTransform.sizeDelta = {0, 0};
        w.start = &AddButton(canvas, UiNames::TitleStartButton, {0, -200}, &w.startClicks);
        w.help = &AddButton(canvas, UiNames::HelpButton, {-400, -250}, &w.helpClicks);
        // Shown from the start, unlike the others, so it is pressable during the whole run and the
        // bot has to leave it alone until its time limit.
        w.reset = &AddButton(canvas, UiNames::ResetButton, {400, -250}, &w.resetClicks, true);
        w.next = &AddButton(canvas, UiNames::NextButton, {0, -300}, &w.nextClicks);
        w.restart = &AddButton(canvas, UiNames::RestartButton, {300, -300}, &w.restartClicks);
        // Drawn after the start button and over it, when shown.
        w.cover = &AddButton(canvas, "Cover", {0, -200}, &w.coverClicks);
        w.help->onClick.Subscribe(Event<>::Handler::Function([this] { engine->scenes().LoadScene(0); }));
        w.reset->onClick.Subscribe(Event<>::Handler::Function([this] { engine->scenes().LoadScene(0); }));
        w.next->onClick.Subscribe(Event<>::Handler::Function([this] {
            // A negative nextScene makes a button that counts its clicks but leads nowhere.
            if (nextScene >= 0) engine->scenes().LoadScene(nextScene);
        }));
        w.restart->onClick.Subscribe(Event<>::Handler::Function([this] { engine->scenes().LoadScene(0); }));
        GameObject& prompt = s.CreateGameObject(UiNames::ReleasePrompt, &canvas.transform());
        prompt.SetActive(false);
        w.releasePrompt = &prompt;
        context.AddInstaller(std::make_unique<SignalBusInstaller>());
        context.AddInstaller(std::make_unique<MiniSignals>());
        // Composing runs the installers, so both must be added before it, and the bus can be
        // resolved only after it.
        context.Compose();
        w.bus = &context.container().Resolve<SignalBus>();
        // Counts the load made by Start too: a value of 2 means the game scene was loaded once
        // more.
        ++gameLoads;
    }
    void BuildLootbox(Scene& s)
    {
        w = {};
        GameObject& canvas = MakeCanvas(s);
        w.collect = &AddButton(canvas, UiNames::CollectButton, {0, 0}, &w.collectClicks, true);
        // Visible but not pressable until the test enables it, so the test can check that the bot
        // waits.
        w.collect->SetInteractable(false);
        w.collect->onClick.Subscribe(Event<>::Handler::Function([this] { engine->scenes().LoadScene(0); }));
    }

    void VehicleReady() { w.bus->Fire<VehicleReadyEvent>(); }
    // Goes through the static EventManager, not the scene's bus, so it does not depend on w.
    void GameOver(bool win)
    {
        GameOverEvent evt;
        evt.IsWin = win;
        EventManager::Broadcast(evt);
    }

    // Declared before the scope that refers to it, so it is destroyed after it. Stored values
    // outlive scene loads, which lets a test set them before Start.
    MemoryPreferenceStore prefs;
    PlayerPrefs::Scope prefsScope{prefs};
    NullRenderer renderer{{1280, 720}};
    std::vector<std::string> lines;
    std::unique_ptr<AutoplayBot> bot;
    std::unique_ptr<Engine> engine;
    MiniWidgets w;
    int gameLoads = 0;
    // The scene the next button loads: 0 reloads the game, 1 opens the lootbox, and -1 loads
    // nothing.
    int nextScene = 0;
};

TEST_F(AutoplayBotTest, PressesStartAtItsCentreThenHoldsOnOpenPlayAreaAndLetsGoForTheReleasePrompt)
{
    Start();
    Frames(5);
    EXPECT_FALSE(Input::GetPointer()) << "nothing to do before the vehicle is ready";
    VehicleReady();
    w.start->gameObject().SetActive(true);
    ASSERT_TRUE(FramesUntil([&] { return w.startClicks == 1; }, 5));
    EXPECT_EQ(w.lastClickAt, Vector2(640, 160));  // the centre of the start button
    // Stands in for the game hiding its title button once play begins; with nothing left to press,
    // the bot should hold.
    w.start->gameObject().SetActive(false);

    ASSERT_TRUE(FramesUntil([] { return Input::GetPointer(); }, 5));
    EXPECT_FALSE(PointerOverUi());
    EXPECT_FALSE(Input::pointerConsumed());
    EXPECT_LT(Input::pointerPosition().y, 360.0f) << "the banner covers the upper half";

    w.releasePrompt->SetActive(true);
    // Exactly one frame, because GetPointerUp is true only in the frame of the release.
    Frames(1);
    EXPECT_TRUE(Input::GetPointerUp());
    Frames(10);
    EXPECT_FALSE(Input::GetPointer()) << "no press while the prompt shows";
    w.releasePrompt->SetActive(false);
    EXPECT_TRUE(FramesUntil([] { return Input::GetPointer(); }, 3));
    EXPECT_TRUE(lines.empty());
}

// A button only counts as shown when a press at its centre would land on it.
TEST_F(AutoplayBotTest, LeavesAButtonAloneThatIsNotPressable)
{
    struct Case {
        const char* what;
        bool interactable;
        bool covered;
    };
    for (const Case c : {Case{"not interactable", false, false}, Case{"covered by another button", true, true}}) {
        SCOPED_TRACE(c.what);
        // Each case needs its own engine, bot and scene. The reported lines are not part of SetUp,
        // so they are cleared separately.
        TearDown();
        SetUp();
        lines.clear();
        Start();
        Frames(1);
        VehicleReady();
        w.start->gameObject().SetActive(true);
        w.start->SetInteractable(c.interactable);
        w.cover->gameObject().SetActive(c.covered);
        Frames(30);
        EXPECT_EQ(w.startClicks, 0);
        EXPECT_EQ(w.coverClicks, 0) << "nor the cover";
        EXPECT_TRUE(Input::GetPointer()) << "it drives instead";
        EXPECT_FALSE(PointerOverUi());
    }
}

TEST_F(AutoplayBotTest, AWinIsReportedAFrameLaterAndNextIsPressedOnceInteractableThenTheBotQuitsAfterTheSwitch)
{
    PlayerPrefs::SetInt("Level", 5);
    Start();
    Frames(1);
    VehicleReady();
    Frames(1);
    ASSERT_TRUE(Input::GetPointer());
    for (int i = 0; i < 3; ++i) w.bus->Fire<GameSignals::CoinCollectEvent>();
    // With the single frame run after the ready signal this makes 120 frames, and 120 / 60 gives
    // the play_time of 2.0 expected below.
    Frames(119);  // two seconds of game time after the ready signal
    GameOver(true);
    // A listener after the bot's writes the balance; the bot reads it a frame later.
    VarSaver::MoneyTotal = 42;
    GameOver(false);  // a later loss changes nothing
    w.next->gameObject().SetActive(true);
    w.next->SetInteractable(false);
    Frames(1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], R"({"level":5,"result":"win","play_time":2.0,"coins":3,"money_total":42})");
    EXPECT_FALSE(Input::GetPointer()) << "the finger comes up at the game over";

    Frames(20);
    EXPECT_EQ(w.nextClicks, 0) << "next is not pressable yet";
    EXPECT_FALSE(bot->QuitRequested());
    w.next->SetInteractable(true);
    ASSERT_TRUE(FramesUntil([&] { return bot->QuitRequested(); }, 5));
    // One load from Start and one from the next button.
    EXPECT_EQ(gameLoads, 2) << "the bot quits only after the scene switch that saves the progress";
    EXPECT_TRUE(bot->Succeeded());
    EXPECT_EQ(lines.size(), 1u);
}

TEST_F(AutoplayBotTest, AWinThatLeadsToTheLootboxEndsBackInTheGameSceneAfterCollect)
{
    nextScene = 1;
    Start();
    Frames(1);
    VehicleReady();
    Frames(10);
    GameOver(true);
    w.next->gameObject().SetActive(true);
    // Once this holds, w has been refilled by BuildLootbox, so w.collect is set and w.next is
    // empty.
    ASSERT_TRUE(FramesUntil([&] { return engine->scenes().activeScene()->buildIndex() == 1; }, 10));
    Frames(30);
    EXPECT_FALSE(bot->QuitRequested()) << "the level advances only with collect";
    EXPECT_EQ(w.collectClicks, 0);
    w.collect->SetInteractable(true);
    ASSERT_TRUE(FramesUntil([&] { return bot->QuitRequested(); }, 5));
    EXPECT_EQ(engine->scenes().activeScene()->buildIndex(), 0);
    EXPECT_EQ(gameLoads, 2);
}

// Help and the safety limit's reset both end the run as a restart with the stored balance;
// runs go on in the reloaded scene until the asked number is done.
TEST_F(AutoplayBotTest, HelpAndTheRunTimeLimitEndRunsAsRestarts)
{
    // Differs from the 99 below so that the reported money_total shows which of the two balances
    // was read.
    PlayerPrefs::SetInt("MoneyTotal", 17);
    VarSaver::MoneyTotal = 99;  // what a game over would leave; a restart does not use it
    AutoplayBot::Settings settings;
    settings.runs = 2;
    // Three seconds are 180 frames, well within the 400 allowed for the second run, which nothing
    // but this limit ends.
    settings.runTimeLimit = 3.0f;
    Start(settings);
    Frames(1);
    VehicleReady();
    w.bus->Fire<GameSignals::CoinCollectEvent>();
    Frames(30);
    w.help->gameObject().SetActive(true);
    ASSERT_TRUE(FramesUntil([&] { return gameLoads == 2; }, 5));
    EXPECT_EQ(w.resetClicks, 0);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(Line(0)["result"], "restart");
    EXPECT_EQ(Line(0)["coins"], 1);
    EXPECT_EQ(Line(0)["money_total"], 17);

    Frames(1);
    VehicleReady();
    ASSERT_TRUE(FramesUntil([&] { return bot->QuitRequested(); }, 400));
    // Start, the help button and the reset button each loaded the scene once.
    EXPECT_EQ(gameLoads, 3);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(Line(1)["result"], "restart");
    EXPECT_EQ(Line(1)["coins"], 0) << "coins belong to the run they were collected in";
    EXPECT_NEAR(Line(1)["play_time"].get<double>(), 3.0, 0.1);
    EXPECT_TRUE(bot->Succeeded());
}

TEST_F(AutoplayBotTest, AGameSceneWithNoVehicleAndNothingToPressStopsTheBotNamingWhatIsMissing)
{
    AutoplayBot::Settings settings;
    settings.runs = 2;
    Start(settings);
    // 100 frames are about 1.7 seconds and the next wait ends at 160, about 2.7 seconds, so the
    // bot's patience has to run out between the two.
    Frames(100);
    EXPECT_FALSE(bot->QuitRequested()) << "assembling may take a moment";
    ASSERT_TRUE(FramesUntil([&] { return bot->QuitRequested(); }, 60));
    EXPECT_FALSE(bot->Succeeded());
    EXPECT_NE(bot->StopReason().find(UiNames::GarageStartButton), std::string::npos) << bot->StopReason();
    EXPECT_NE(bot->StopReason().find("0 of 2"), std::string::npos) << bot->StopReason();
    EXPECT_TRUE(lines.empty());
}

// No follow-up button at all, or one that takes clicks and leads nowhere: the bot gives up.
TEST_F(AutoplayBotTest, WithNoWayOnAfterAGameOverTheBotStops)
{
    for (const bool deadNextButton : {false, true}) {
        SCOPED_TRACE(deadNextButton ? "a next button that leads nowhere" : "no button");
        TearDown();
        SetUp();
        lines.clear();
        nextScene = -1;
        AutoplayBot::Settings settings;
        // Five seconds are 300 frames, so the bot must give up within the 400 frames waited for
        // below.
        settings.followUpWait = 5.0f;
        Start(settings);
        Frames(1);
        VehicleReady();
        Frames(5);
        GameOver(false);
        w.next->gameObject().SetActive(deadNextButton);
        ASSERT_TRUE(FramesUntil([&] { return bot->QuitRequested(); }, 400));
        EXPECT_EQ(lines.size(), 1u) << "the run itself was played";
        EXPECT_FALSE(bot->Succeeded()) << "but its progress was never saved by a scene change";
        // The reason names the restart button in both cases, because the run was lost, even when a
        // next button is showing.
        EXPECT_NE(bot->StopReason().find(UiNames::RestartButton), std::string::npos) << bot->StopReason();
        if (deadNextButton) {
            EXPECT_GE(w.nextClicks, 2) << "pressed again once a click had had time to act";
        }
    }
}

}  // namespace
}  // namespace bc
