// The run's money: read from the store when the game screen first shows, written back and
// saved at every game over, and dropped when the run ends without one.
#include <gtest/gtest.h>

#include <climits>

#include "messaging/GameEvents.h"
#include "messaging/GameSignals.h"
#include "engine/di/SignalBus.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "run/pickups/GameMoneyCounterListener.h"
#include "services/PlayerPrefsService.h"
#include "services/VarSaver.h"
#include "support/EngineFixture.h"

namespace bc {
namespace {

// The scene's own order: the screen is built inactive and injected (Construct), and its Start
// comes only when it is first shown.
class GameMoneyCounterListenerTest : public test::EngineFixture {
protected:
    GameMoneyCounterListenerTest()
    {
        bus.DeclareSignal<GameSignals::CoinCollectEvent>();
        bus.DeclareSignal<GameOverEvent>();
        VarSaver::MoneyTotal = VarSaver::MoneyCollected = -1;
        screen = &scene().CreateGameObject("GameScreen");
        screen->SetActive(false);
        label = &screen->AddComponent<Text>();
        counter = &screen->AddComponent<GameMoneyCounterListener>();
        counter->SetText(label);
        counter->Construct(bus);
    }
    ~GameMoneyCounterListenerTest() override { VarSaver::MoneyTotal = VarSaver::MoneyCollected = 0; }

    void SetStoredMoney(int money) { PlayerPrefs::SetInt(PlayerPrefsService::MoneyTotal.Name, money); }
    int StoredMoney() const { return PlayerPrefsService::GetIntValue(PlayerPrefsService::MoneyTotal); }
    // What a restart would read: the balance as last saved, -1 when never saved.
    int SavedMoney() const
    {
        const auto it = prefs.Saved().find(PlayerPrefsService::MoneyTotal.Name);
        return it == prefs.Saved().end() ? -1 : std::get<int>(it->second);
    }
    void Show()
    {
        screen->SetActive(true);
        RunFrames(1);
    }
    void Coins(int n)
    {
        for (int i = 0; i < n; ++i) bus.Fire<GameSignals::CoinCollectEvent>();
    }
    void GameOver(bool win)
    {
        GameOverEvent evt;
        evt.IsWin = win;
        bus.Fire(evt);
    }

    MemoryPreferenceStore prefs;
    PlayerPrefs::Scope scope{prefs};
    SignalBus bus;
    GameObject* screen = nullptr;
    Text* label = nullptr;
    GameMoneyCounterListener* counter = nullptr;
};

TEST_F(GameMoneyCounterListenerTest, EachCoinAddsOneAndEveryGameOverWritesAndSaves)
{
    SetStoredMoney(40);
    ASSERT_TRUE(PlayerPrefs::Save());
    const int saves = prefs.SaveCount();
    // The garage spends between the scene's load and the game screen's first showing.
    SetStoredMoney(25);
    Show();
    EXPECT_EQ(label->text(), "25");
    Coins(3);
    EXPECT_EQ(counter->MoneyTotal(), 28);
    EXPECT_EQ(counter->LevelMoney(), 3);
    EXPECT_EQ(label->text(), "28");
    EXPECT_EQ(StoredMoney(), 25) << "nothing written before the game over";

    GameOver(true);
    EXPECT_EQ(StoredMoney(), 28);
    EXPECT_EQ(VarSaver::MoneyTotal, 28);
    EXPECT_EQ(VarSaver::MoneyCollected, 3);
    EXPECT_EQ(prefs.SaveCount(), saves + 1);
    EXPECT_EQ(SavedMoney(), 28)
        << "a game that stops on the win screen keeps the run's money";

    // A second game over (win after a loss) writes the same run again, coins since included.
    Coins(1);
    GameOver(false);
    EXPECT_EQ(StoredMoney(), 29);
    EXPECT_EQ(SavedMoney(), 29);
    EXPECT_EQ(VarSaver::MoneyCollected, 4);
}

TEST_F(GameMoneyCounterListenerTest, RunWithoutGameOverWritesNothing)
{
    SetStoredMoney(10);
    ASSERT_TRUE(PlayerPrefs::Save());
    Show();
    Coins(5);
    // A manual restart: the scene goes, and the store is reloaded from what was saved.
    scene().Clear();
    prefs.Restart();
    EXPECT_EQ(StoredMoney(), 10);
    EXPECT_EQ(VarSaver::MoneyTotal, -1);
}

TEST_F(GameMoneyCounterListenerTest, CoinsBeforeTheFirstShowingAreKept)
{
    GameObject::Destroy(counter);  // each case makes its own
    RunFrames(1);
    struct Case {
        const char* name;
        bool shownBeforeGameOver;
    };
    for (const Case c : {Case{"shown later", true}, Case{"not shown before the game over", false}}) {
        SCOPED_TRACE(c.name);
        SetStoredMoney(100);
        GameObject& other = scene().CreateGameObject("Screen");
        other.SetActive(false);
        auto& listener = other.AddComponent<GameMoneyCounterListener>();
        listener.Construct(bus);
        Coins(2);
        if (c.shownBeforeGameOver) {
            other.SetActive(true);
            RunFrames(1);
            EXPECT_EQ(listener.MoneyTotal(), 102);
        }
        GameOver(true);
        EXPECT_EQ(StoredMoney(), 102) << "the balance is never replaced by the run's coins alone";
        EXPECT_EQ(VarSaver::MoneyCollected, 2);
        other.SetActive(true);
        RunFrames(1);
        EXPECT_EQ(listener.MoneyTotal(), 102) << "a Start after the game over does not count the run twice";
        GameObject::Destroy(&other);
        RunFrames(1);
    }
}

TEST_F(GameMoneyCounterListenerTest, BalanceSaturatesInsteadOfOverflowing)
{
    SetStoredMoney(INT_MAX - 1);
    Show();
    Coins(3);
    EXPECT_EQ(counter->MoneyTotal(), INT_MAX);
    GameOver(true);
    EXPECT_EQ(StoredMoney(), INT_MAX);
}

}  // namespace
}  // namespace bc
