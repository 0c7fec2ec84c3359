/*
 * Calls the reset of each holder of SDK state in turn; a new static holder must be added here, or
 * its content carries over into the next game.
 */
#include "sdk/TarvixSdkState.h"

#include "engine/debug/DebugConsole.h"
#include "partners/PartnerSdks.h"
#include "sdk/ExternalData.h"
#include "sdk/GDPR_screen_handler.h"
#include "sdk/TarvixIntegration.h"
#include "sdk/TarvixLauncher.h"
#include "sdk/TarvixSettings.h"

namespace bc {

void TarvixSdkState::Reset()
{
    TarvixIntegration::ResetStaticState();
    TarvixLauncher::ResetStaticState();
    ExternalData::Reset();
    PartnerSdks::Reset();
    GDPR_screen_handler::SetAutomaticAnswer(ConsentValue::none);
    TarvixSettings::SetResource(nullptr);
    DebugConsole::Instance().Reset();
}

}  // namespace bc
