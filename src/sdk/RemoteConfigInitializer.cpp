#include "sdk/RemoteConfigInitializer.h"

#include "partners/PartnerSdks.h"
#include "sdk/TarvixLogger.h"

namespace bc {

Coroutine RemoteConfigInitializer::Initilize(std::string /*uuid*/)
{
    _result.reset();
    TarvixLogger::LogMessage("[RemoteConfig] initialisation started", TarvixLogLevel::Suppress);
    RemoteConfig& config = PartnerSdks::Get().remoteConfig;
    config.SetDefaults({{"ab_test", 0}, {"ab_group", ""}});
    config.Fetch(0);
    config.Activate();
    // Narrowed as the platform's own 64-bit to 32-bit conversion does.
    _result = RemoteConfigInitResult{config.GetString("ab_group"), static_cast<std::int32_t>(config.GetLong("ab_test"))};
    co_return;
}

}  // namespace bc
