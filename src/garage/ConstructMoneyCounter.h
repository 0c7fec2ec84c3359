#pragma once
// The balance while the garage is open, and the only place where money is spent. It starts
// from the stored "MoneyTotal" in every scene and only goes down while the garage is open.
// Every spend is written under "MoneyTotal" at once (without a save of its own), so whichever
// save comes next carries it.
#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace bc {

class ConstructMoneyCounter final : public Component {
public:
    void SetText(Text* text);  // template side

    // Announces the balance: at the first frame (when every cell of the menu exists, so each
    // checks its upgrade against the starting balance) and after each purchase.
    Event<int>& MoneyCountChange() { return _moneyCountChange; }

    // False, and nothing changes, when the balance is below `money` or `money` is not a
    // positive amount (a negative one would make money). Does not announce the new balance:
    // the caller does, once its purchase is complete.
    bool SpendMoney(std::int32_t money);
    void SendMoneyChangeEvent();

    std::int32_t MoneyTotal() const { return _moneyTotal; }

    void Awake() override;
    void Start() override;

private:
    void Show();

    Ref<Text> _text;
    std::int32_t _moneyTotal = 0;
    Event<int> _moneyCountChange;
};

}  // namespace bc
