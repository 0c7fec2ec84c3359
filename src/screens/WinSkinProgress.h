#pragma once
// The unlock bar on the win screen. Each won level adds progressPerLevel (by unlock number when
// the list has an entry for it); a full bar resets to exactly 0, counts one more unlock and
// sends the player to the lootbox next. The arithmetic and the writes happen in the first step,
// when the win screen is first shown, before any animation; they are saved by the next scene
// change. A stored progress outside 0..1 is held to it (a non-finite one restarts at 0); a
// negative unlock count uses the editor's progressPerLevel and completes to 1; the count never
// overflows.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace bc {

class WinSkinProgress final : public Component {
public:
    Event<bool> AllowNext;  // true: this win completed the bar, a lootbox follows

    float progressPerLevel = 0.25f;
    void SetWidgets(Image* bar, Text* percentText, Text* moneyCounterText)  // scene builder side
    {
        pbImage = bar;
        _percentText = percentText;
        _moneyCounterText = moneyCounterText;
    }
    void SetProgressPerLevelBySkinNum(std::vector<float> values) { _progressPerLevelBySkinNum = std::move(values); }

    void Awake() override;
    void Start() override;

    Coroutine SkinProgress(float waitTime, float time);

private:
    void ShowValue(float value);

    Ref<Image> pbImage;
    Ref<Text> _percentText;
    Ref<Text> _moneyCounterText;
    std::vector<float> _progressPerLevelBySkinNum;
    int _skinNumber = 0;
};

}  // namespace bc
