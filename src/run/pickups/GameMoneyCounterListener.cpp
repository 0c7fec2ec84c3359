#include "run/pickups/GameMoneyCounterListener.h"

#include <climits>
#include <string>

#include "messaging/GameEvents.h"
#include "messaging/GameSignals.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "services/PlayerPrefsService.h"
#include "services/VarSaver.h"

namespace bc {

namespace {

int SaturatingAdd(int a, int b)
{
    const long long sum = static_cast<long long>(a) + b;
    if (sum > INT_MAX) return INT_MAX;
    if (sum < INT_MIN) return INT_MIN;
    return static_cast<int>(sum);
}

}  // namespace

void GameMoneyCounterListener::Construct(DiContainer& container) { Construct(container.Resolve<SignalBus>()); }

void GameMoneyCounterListener::Construct(SignalBus& signalBus)
{
    _connections.push_back(
        signalBus.Subscribe<GameSignals::CoinCollectEvent>(this, &GameMoneyCounterListener::OnCoinCollect));
    _connections.push_back(signalBus.Subscribe<GameOverEvent>(this, &GameMoneyCounterListener::OnGameOver));
}

void GameMoneyCounterListener::Start()
{
    if (_started) return;  // a game over already took the balance (see OnGameOver)
    _started = true;
    // Coins counted before now ride on top of the balance as it stands now.
    _moneyTotal = SaturatingAdd(PlayerPrefsService::GetIntValue(PlayerPrefsService::MoneyTotal), _levelMoney);
    Show();
}

void GameMoneyCounterListener::OnCoinCollect()
{
    _levelMoney = SaturatingAdd(_levelMoney, 1);
    _moneyTotal = SaturatingAdd(_moneyTotal, 1);
    Show();
}

void GameMoneyCounterListener::OnGameOver()
{
    // The game screen may never have been shown (the first launch shows the title screen), so
    // Start may not have read the balance yet; writing the run's coins alone would wipe it.
    if (!_started) {
        _started = true;
        _moneyTotal = SaturatingAdd(PlayerPrefsService::GetIntValue(PlayerPrefsService::MoneyTotal), _levelMoney);
    }
    VarSaver::MoneyTotal = _moneyTotal;
    VarSaver::MoneyCollected = _levelMoney;
    PlayerPrefsService::SetIntValue(PlayerPrefsService::MoneyTotal, _moneyTotal);
    // Saved at once, not only with the next scene change: the player may quit on the win or
    // lose screen, or the game may stop there, and the run's money must survive either.
    if (!PlayerPrefs::Save()) Log::Error("the run's money could not be saved at the game over; it stays pending");
}

void GameMoneyCounterListener::Show()
{
    if (Text* text = _text.Get()) text->SetText(std::to_string(_moneyTotal));
}

}  // namespace bc
