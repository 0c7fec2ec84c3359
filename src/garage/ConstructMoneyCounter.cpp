#include "garage/ConstructMoneyCounter.h"

#include <string>

#include "services/PlayerPrefsService.h"

namespace bc {

void ConstructMoneyCounter::SetText(Text* text)
{
    _text = text;
    Show();
}

void ConstructMoneyCounter::Awake()
{
    // Read when the counter is made, so a spend can never start from anything but the stored
    // balance.
    _moneyTotal = PlayerPrefsService::GetIntValue(PlayerPrefsService::MoneyTotal);
    Show();
}

void ConstructMoneyCounter::Start() { SendMoneyChangeEvent(); }

void ConstructMoneyCounter::Show()
{
    if (Text* text = _text.Get()) text->SetText(std::to_string(_moneyTotal));
}

bool ConstructMoneyCounter::SpendMoney(std::int32_t money)
{
    if (money <= 0 || _moneyTotal < money) return false;
    _moneyTotal -= money;
    Show();
    PlayerPrefsService::SetIntValue(PlayerPrefsService::MoneyTotal, _moneyTotal);
    return true;
}

void ConstructMoneyCounter::SendMoneyChangeEvent() { _moneyCountChange.Raise("MoneyCountChange", _moneyTotal); }

}  // namespace bc
