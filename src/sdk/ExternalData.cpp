#include "sdk/ExternalData.h"

#include <cstdio>
#include <filesystem>
#include <cstdint>
#include <random>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/files/Paths.h"
#include "engine/prefs/PlayerPrefs.h"
#include "sdk/TarvixLogger.h"
#include "sdk/UidRecordFile.h"

namespace bc {
namespace {

struct State {
    bool m_isFirstLaunch = false;
    std::optional<AnonymusUserData> m_userData;
    bool userFileDamaged = false;  // the file exists but holds no sound record
    std::optional<AnonStatisticsData> m_statsData;
};

State& S()
{
    static State state;
    return state;
}

std::string InDataFolder(const char* fileName)
{
    const std::string& dir = Paths::PersistentDataPath();
    return dir.empty() ? std::string() : dir + fileName;
}

// Null for a missing file; a damaged one is logged, and `damaged` set.
std::optional<std::string> ReadRecordJson(const std::string& path, bool& damaged)
{
    damaged = false;
    if (path.empty()) return std::nullopt;
    std::string json, problem;
    switch (UidRecordFile::Read(path, json, problem)) {
    case UidRecordFile::ReadStatus::Ok: return json;
    case UidRecordFile::ReadStatus::Missing: return std::nullopt;
    case UidRecordFile::ReadStatus::Damaged:
        Log::Error("{}: damaged ({}); read as absent", path, problem);
        damaged = true;
        return std::nullopt;
    }
    return std::nullopt;
}

template <class Record>
std::optional<Record> ReadRecord(const std::string& path, bool& damaged)
{
    std::optional<std::string> json = ReadRecordJson(path, damaged);
    if (!json) return std::nullopt;
    std::optional<Record> record = Record::FromJson(*json);
    if (!record) {
        Log::Error("{}: damaged (the record's JSON is not what it should be); read as absent", path);
        damaged = true;
    }
    return record;
}

bool Exists(const std::string& path)
{
    std::error_code ec;
    return !path.empty() && std::filesystem::exists(path, ec);
}

void WriteRecord(const std::string& path, const std::string& json, bool readOnly, AtomicFile::Durability durability)
{
    if (path.empty()) return;
    std::string error;
    if (!UidRecordFile::Write(path, json, readOnly, error, durability)) Log::Error("{}", error);
}

}  // namespace

std::string ExternalData::UserFilePath() { return InDataFolder(UserFileName); }
std::string ExternalData::StatsFilePath() { return InDataFolder(StatsFileName); }
bool ExternalData::UserFileExists() { return Exists(UserFilePath()); }
bool ExternalData::StatsFileExists() { return Exists(StatsFilePath()); }

std::string ExternalData::NewGuid()
{
    // Its own source: the game's seeded random numbers must not shift with the SDK present.
    // Seeded once from the device, not drawn from it digit by digit (a system call each).
    std::random_device device;
    std::mt19937_64 bits((static_cast<std::uint64_t>(device()) << 32) ^ device());
    std::uniform_int_distribution<unsigned> hex(0, 15);
    std::string guid;
    for (int i = 0; i < 32; ++i) {
        if (i == 8 || i == 12 || i == 16 || i == 20) guid += '-';
        unsigned digit = hex(bits);
        if (i == 12) digit = 4;                  // version 4: random
        if (i == 16) digit = 8 | (digit & 3);    // the RFC 4122 variant
        guid += "0123456789abcdef"[digit];
    }
    return guid;
}

void ExternalData::LoadUserData()
{
    State& s = S();
    bool damaged = false;
    std::optional<AnonymusUserData> stored = ReadRecord<AnonymusUserData>(UserFilePath(), damaged);
    s.userFileDamaged = damaged;
    if (stored) {
        s.m_isFirstLaunch = false;
        s.m_userData = std::move(stored);
        return;
    }
    s.m_isFirstLaunch = true;
    const std::string uuid = PlayerPrefs::HasKey("UUID") ? PlayerPrefs::GetString("UUID") : NewGuid();
    const int consent = PlayerPrefs::HasKey("cStatus") ? PlayerPrefs::GetInt("cStatus") : 0;
    s.m_userData = AnonymusUserData(uuid, consent);
}

AnonymusUserData& ExternalData::UserData()
{
    if (!S().m_userData) LoadUserData();
    return *S().m_userData;
}

bool ExternalData::IsFirstLaunch()
{
    UserData();
    return S().m_isFirstLaunch;
}

void ExternalData::SaveAnonUserData()
{
    State& s = S();
    const std::string path = UserFilePath();
    if (Exists(path) && !s.userFileDamaged) return;
    WriteRecord(path, UserData().ToJson(), true, AtomicFile::Durability::Synced);
    if (Exists(path)) s.userFileDamaged = false;
}

AnonymusUserData& ExternalData::CreateUserDataWithCustomID(const std::string& uuid)
{
    State& s = S();
    if (!UserFileExists() || s.userFileDamaged) {
        if (!s.m_userData) LoadUserData();  // sets the first-launch flag and reads the file once
        if (s.m_isFirstLaunch) {
            s.m_userData = AnonymusUserData(uuid, 0);
            return *s.m_userData;
        }
    }
    TarvixLogger::LogMessage("UserDataFile Alredy Exist!", TarvixLogLevel::Debug, T_LogType::Warning);
    if (std::optional<AnonymusUserData> stored = ReadUserDataFromFile()) s.m_userData = std::move(stored);
    return UserData();
}

std::optional<AnonymusUserData> ExternalData::ReadUserDataFromFile()
{
    bool damaged = false;
    return ReadRecord<AnonymusUserData>(UserFilePath(), damaged);
}

AnonStatisticsData& ExternalData::StatsData()
{
    State& s = S();
    if (s.m_statsData) return *s.m_statsData;
    bool damaged = false;
    s.m_statsData = ReadRecord<AnonStatisticsData>(StatsFilePath(), damaged);
    if (!s.m_statsData) {
        // Missing or damaged: the legacy keys, written at once so the file exists from now on.
        s.m_statsData = AnonStatisticsData(PlayerPrefs::GetInt("levelCount", 0), PlayerPrefs::GetInt("interCount", 0),
                                           PlayerPrefs::GetInt("rewardCount", 0));
        SaveStatsData();
    }
    return *s.m_statsData;
}

// Rewritten at every level's end, on the frame the next scene starts loading: waiting for the
// disk there stalled that frame by up to 200 ms. A crash still leaves a whole file.
void ExternalData::SaveStatsData()
{
    WriteRecord(StatsFilePath(), StatsData().ToJson(), false, AtomicFile::Durability::AtomicOnly);
}

std::optional<AnonStatisticsData> ExternalData::ReadStatsFromFile()
{
    bool damaged = false;
    return ReadRecord<AnonStatisticsData>(StatsFilePath(), damaged);
}

void ExternalData::Reset() { S() = State{}; }

}  // namespace bc
