#include "screens/WinSkinProgress.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "engine/ui/NumberFormat.h"
#include "services/PlayerPrefsService.h"
#include "services/VarSaver.h"

namespace bc {

void WinSkinProgress::Awake()
{
    _skinNumber = PlayerPrefsService::GetIntValue(PlayerPrefsService::SkinNumber);
    // A negative count (a damaged store) has no entry: the editor's value stands.
    if (_skinNumber >= 0 && static_cast<std::size_t>(_skinNumber) < _progressPerLevelBySkinNum.size())
        progressPerLevel = _progressPerLevelBySkinNum[static_cast<std::size_t>(_skinNumber)];
}

void WinSkinProgress::Start()
{
    // The first step (the arithmetic, the writes and AllowNext) runs inside this call.
    StartCoroutine(SkinProgress(1.0f, 1.0f));
    if (Text* money = _moneyCounterText.Get()) money->SetText(std::to_string(VarSaver::MoneyCollected));
}

Coroutine WinSkinProgress::SkinProgress(float waitTime, float time)
{
    float start = PlayerPrefsService::GetFloatValue(PlayerPrefsService::SkinProgress);
    // A damaged store can hold what this bar never writes. A NaN would never reach 1 (every
    // comparison fails), so the bar would never complete again and the NaN would be written
    // back on every win; a negative fill would show as a negative percentage and hold back
    // the next unlock by as many wins as it is below 0; a fill above 1 would show as several
    // hundred percent. The bar holds 0 to 1.
    start = std::isfinite(start) ? std::clamp(start, 0.0f, 1.0f) : 0.0f;
    ShowValue(start);

    float end = start + progressPerLevel;
    if (end >= 1.0f) {
        end = 1.0f;
        PlayerPrefsService::SetFloatValue(PlayerPrefsService::SkinProgress, 0.0f);
        // The lootbox opens box "SkinNumber" − 1, so a damaged negative count would ask for a
        // box that does not exist: a completed bar is at least the first unlock.
        _skinNumber = _skinNumber < 0 ? 1 : _skinNumber < INT_MAX ? _skinNumber + 1 : INT_MAX;
        PlayerPrefsService::SetIntValue(PlayerPrefsService::SkinNumber, _skinNumber);
        AllowNext.Raise("WinSkinProgress.AllowNext", true);
    } else {
        PlayerPrefsService::SetFloatValue(PlayerPrefsService::SkinProgress, end);
        AllowNext.Raise("WinSkinProgress.AllowNext", false);
    }
    if (Image* bar = pbImage.Get()) bar->SetFillAmount(start);

    co_await WaitSeconds{waitTime};

    float t = 0.0f;
    while (t < time) {
        const float v = start + (end - start) * std::clamp(t / time, 0.0f, 1.0f);
        if (Image* bar = pbImage.Get()) bar->SetFillAmount(v);
        ShowValue(v);
        co_await NextFrame{};
        t += Time::deltaTime();
    }
    if (Image* bar = pbImage.Get()) bar->SetFillAmount(end);
    ShowValue(end);
}

void WinSkinProgress::ShowValue(float value)
{
    if (Text* text = _percentText.Get()) text->SetText(NumberFormat::Percent0(value));
}

}  // namespace bc
