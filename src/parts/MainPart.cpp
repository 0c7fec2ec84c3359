/*
 * Points the main part at its effects without starting or stopping them.
 */
#include "parts/MainPart.h"

namespace bc {

void MainPart::SetCorrectionEffects(bc::CorrectionEffects* effects) { _effects = effects; }

}  // namespace bc
