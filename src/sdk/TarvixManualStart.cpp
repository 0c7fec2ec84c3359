/*
 * Forwards a manual start to the live launcher inside SafeCall and returns that call's result.
 */
#include "sdk/TarvixManualStart.h"

#include "engine/core/SafeCall.h"
#include "sdk/TarvixLauncher.h"

namespace bc {

bool TarvixManualStart::StartSDK()
{
    TarvixLauncher* launcher = TarvixLauncher::Instance();
    if (!launcher) return false;
    // The result covers only the call: the sequence goes on as a coroutine, and a refused second
    // start returns normally too.
    return SafeCall("publisher SDK manual start", [launcher] { launcher->StartSDK(); });
}

bool TarvixManualStart::StartSDK(const std::string& uuid)
{
    TarvixLauncher* launcher = TarvixLauncher::Instance();
    if (!launcher) return false;
    return SafeCall("publisher SDK manual start", [launcher, &uuid] { launcher->StartSDK(uuid); });
}

}  // namespace bc
