/*
 * Each logging command fetches a record through ExternalData, formats it and passes the text to
 * the logger, while Register ties the commands to their console names. The commands on loaded data
 * go through accessors that load on first use, and those on files read the disk again at each
 * call. Comparing the two shows whether memory and file have drifted apart.
 */
#include "sdk/CustomConsoleCommands.h"

#include <fmt/core.h>

#include "engine/debug/DebugConsole.h"
#include "partners/PartnerSdks.h"
#include "sdk/ConsentValue.h"
#include "sdk/ExternalData.h"
#include "sdk/TarvixLogger.h"

namespace bc {
namespace {

void Say(const std::string& text, T_LogType type = T_LogType::Message)
{
    TarvixLogger::LogMessage(text, TarvixLogLevel::Suppress, type);
}

// Shared by the loaded and the file command, so their outputs have the same layout and can be
// compared directly.
std::string UserText(const AnonymusUserData& user)
{
    return fmt::format("==================\n User_id is saveFile: {0}\n\nUser consent in file: {1} \n==================",
                       user.UUID(), ConsentValueName(user.ConsentStaus()));
}

}  // namespace

void CustomConsoleCommands::OpenMediationDebugger() { PartnerSdks::Get().adMediation.ShowMediationDebugger(); }

void CustomConsoleCommands::LogUserId() { Say(UserText(ExternalData::UserData())); }

void CustomConsoleCommands::LogUserIdFomFile()
{
    // Checked first to tell a missing file from a damaged one: a damaged file passes this test,
    // then reads as null, and the error comes from ExternalData's own log.
    if (!ExternalData::UserFileExists()) {
        Say("File with UserId not found!", T_LogType::Error);
        return;
    }
    if (std::optional<AnonymusUserData> stored = ExternalData::ReadUserDataFromFile()) Say(UserText(*stored));
}

void CustomConsoleCommands::LogCurrentStatsFromClass()
{
    // If nothing is loaded and no sound file exists, this call builds the record from the legacy
    // keys and tries to write it, so running this command can create the file that the next one
    // reads.
    const AnonStatisticsData& stats = ExternalData::StatsData();
    Say(fmt::format("==================\nLevel count: {0} \nInter count: {1} \nReward count: {2}\n==================",
                    stats.LevelCount(), stats.InterCount(), stats.RewardCount()));
}

void CustomConsoleCommands::LogCurrentStatsFromFile()
{
    if (!ExternalData::StatsFileExists()) {
        Say("File with stats not found!", T_LogType::Error);
        return;
    }
    if (std::optional<AnonStatisticsData> stats = ExternalData::ReadStatsFromFile())
        Say(fmt::format("==================\nLevel count in file: {0} \n\nInter count in file: {1} \n\nReward count in "
                        "file: {2}\n==================",
                        stats->LevelCount(), stats->InterCount(), stats->RewardCount()));
}

void CustomConsoleCommands::Register(DebugConsole& console)
{
    // The handlers are static functions, so the console depends on no object that could be
    // destroyed before it.
    console.Register("Debug.Mediation", "Open the ad mediation SDK's mediation debugger", &OpenMediationDebugger);
    console.Register("Debug.UserInfo", "Log loaded user ID", &LogUserId);
    console.Register("Debug.UserInfoFile", "Read file and log stored user id", &LogUserIdFomFile);
    console.Register("Debug.Stats", "Log stats from loaded class", &LogCurrentStatsFromClass);
    console.Register("Debug.StatsFile", "Log stats from file", &LogCurrentStatsFromFile);
}

}  // namespace bc
