#pragma once
// The run's money label on the game screen. It starts from the saved balance, read when its
// object first becomes active (Start): the garage may have spent money since the scene was
// loaded, and a balance read earlier would be written back at the game over and make those
// purchases free. Every game over hands the run's result to VarSaver and writes the balance
// to the store and saves it.
#include <vector>

#include "engine/core/Connection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/di/IInjectable.h"
#include "engine/ui/Text.h"

namespace bc {

class SignalBus;

class GameMoneyCounterListener final : public Component, public IInjectable {
public:
    void SetText(Text* text) { _text = text; }  // scene builder side
    void Construct(DiContainer& container) override;
    void Construct(SignalBus& signalBus);
    void Start() override;

    int MoneyTotal() const { return _moneyTotal; }
    int LevelMoney() const { return _levelMoney; }

private:
    void OnCoinCollect();
    void OnGameOver();
    void Show();

    Ref<Text> _text;
    int _moneyTotal = 0;
    int _levelMoney = 0;
    bool _started = false;  // coins before Start are counted on top of the balance read then
    std::vector<Connection> _connections;
};

}  // namespace bc
