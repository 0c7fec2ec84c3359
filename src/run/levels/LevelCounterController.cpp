/*
 * Writes the stored level number into the label once, on Awake; a missing label is skipped
 * silently.
 */
#include "run/levels/LevelCounterController.h"

#include <string>

#include "services/PlayerPrefsService.h"

namespace bc {

void LevelCounterController::Awake()
{
    Text* text = _text.Get();
    if (!text) return;
    text->SetText("Level " + std::to_string(PlayerPrefsService::GetIntValue(PlayerPrefsService::Level)));
}

}  // namespace bc
