#include "scenes/ui/GameScreensBuilder.h"

namespace bc {

void BuildGameScreens(Scene&) {}

}  // namespace bc
