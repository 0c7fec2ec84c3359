#pragma once
// The SDK's records and where they live: the user record "/identifier.uid" and the statistics
// record "/statsInfo.uid", both in the app's persistent data folder. Each is loaded on first
// use.
//
// The user record is written once, when the start-up has ended, and never rewritten, so the id
// and the consent answer stay fixed across launches. Until the file exists the launch counts
// as a first launch, and the record comes from the legacy preference keys "UUID" and "cStatus"
// or is new. A damaged file is logged and read as absent; being damaged, it may then be
// replaced by a sound one, or every later launch would be a first launch with a new id.
#include <optional>
#include <string>

#include "sdk/AnonStatisticsData.h"
#include "sdk/AnonymusUserData.h"

namespace bc {

class ExternalData {
public:
    static constexpr const char* UserFileName = "/identifier.uid";
    static constexpr const char* StatsFileName = "/statsInfo.uid";

    static std::string UserFilePath();
    static std::string StatsFilePath();

    // The current user record, loading it first if needed.
    static AnonymusUserData& UserData();
    static bool IsFirstLaunch();
    // Writes the current record unless a sound file already holds one.
    static void SaveAnonUserData();
    // With no file yet: a record with this id and consent 0 becomes the current one. Otherwise
    // the warning is logged and the file's record answers (the id given is ignored).
    static AnonymusUserData& CreateUserDataWithCustomID(const std::string& uuid);
    // The record as the file holds it now, or null (missing or damaged, logged).
    static std::optional<AnonymusUserData> ReadUserDataFromFile();

    // The current statistics record, loading it first if needed (a missing file is made from
    // the legacy keys "levelCount", "interCount", "rewardCount" and written at once).
    static AnonStatisticsData& StatsData();
    static void SaveStatsData();
    static std::optional<AnonStatisticsData> ReadStatsFromFile();
    static bool StatsFileExists();
    static bool UserFileExists();

    // A random GUID: 32 lowercase hex digits in groups 8-4-4-4-12.
    static std::string NewGuid();

    // Forgets what was loaded (tests, a new game in one process).
    static void Reset();

private:
    static void LoadUserData();
};

}  // namespace bc
