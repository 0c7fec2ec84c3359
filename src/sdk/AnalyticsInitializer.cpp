/*
 * Initilize hands the platform a callback and runs to its end without waiting for it, so the end
 * of this sequence does not prove that the dependency check succeeded. The user ids and data
 * collection are set inside the callback, and only for the status Available, while the "idfv"
 * property is set whatever the status.
 */
#include "sdk/AnalyticsInitializer.h"

#include "partners/PartnerSdks.h"
#include "sdk/DeviceInfo.h"
#include "sdk/TarvixLogger.h"

namespace bc {

Coroutine AnalyticsInitializer::Initilize(std::string uuid)
{
    TarvixLogger::LogMessage("[AnalyticsPlatform] initialisation started", TarvixLogLevel::Suppress);
    AnalyticsPlatform& platform = PartnerSdks::Get().analytics;
    // The id is copied into the callback, which may run after this coroutine and its parameter are
    // gone.
    platform.CheckAndFixDependencies([&platform, uuid](DependencyStatus status) {
        if (status != DependencyStatus::Available) {
            TarvixLogger::LogMessage(std::string("[AnalyticsPlatform] could not resolve its dependencies: ") +
                                         DependencyStatusName(status),
                                     TarvixLogLevel::Suppress, T_LogType::Error);
            return;
        }
        platform.SetUserId(uuid);
        platform.SetCrashReporterUserId(uuid);
        platform.SetAnalyticsCollectionEnabled(true);
        TarvixLogger::LogMessage("[AnalyticsPlatform] dependency check complete", TarvixLogLevel::Debug);
        platform.SetLogLevel("Assert");
    });
    platform.SetUserProperty("idfv", DeviceInfo::DeviceUniqueIdentifier());
    TarvixLogger::LogMessage("[AnalyticsPlatform] initialisation complete", TarvixLogLevel::Suppress);
    co_return;
}

}  // namespace bc
