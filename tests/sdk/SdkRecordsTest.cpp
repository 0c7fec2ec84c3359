// The SDK's two record files: their exact bytes, damaged files, writes that are never half
// done, and the user record's rules (written once, consent final, legacy keys).
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "sdk/ConsentValue.h"
#include "sdk/UidRecordFile.h"
#include "SdkFixture.h"

namespace bc {
namespace {

namespace fs = std::filesystem;

// Checks the two record files at byte level and the rules for the records kept in them. Tests
// write or read raw bytes beside ExternalData, and use Relaunch or Reset to drop the records in
// memory so that the next access has to go back to the disk. The user record is written once and
// then kept read-only, while the statistics file is rewritten on each save.
std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    // A saved user record is read-only, so access is restored first; otherwise the damaged-file
    // loop could not overwrite the record saved by its previous round.
    fs::permissions(fs::path(path).parent_path(), fs::perms::owner_all);
    if (fs::exists(path)) fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class SdkRecordsTest : public test::SdkFixture {};

TEST_F(SdkRecordsTest, BothFilesAreByteExact)
{
    // Prefix 92 (0x5c): one LEB128 byte, then padded Base64 of the compact JSON.
    const std::string user = "\\eyJtX3V1aWQiOiIwZjhmYWQ1Yi1kOWNiLTQ2OWYtYTE2NS03MDg2NzcyODk1MGUiLCJtX2NvbnNlbnRTYXR1cyI6MX0=";
    ExternalData::CreateUserDataWithCustomID("0f8fad5b-d9cb-469f-a165-70867728950e").UpdateConsentStatus(1);
    ExternalData::SaveAnonUserData();
    EXPECT_EQ(FileBytes(ExternalData::UserFilePath()), user);

    // The leading H is 72, the number of Base64 characters that follow it.
    const std::string stats = "HeyJtX2xldmVsQ291bnQiOjQsIm1faW50ZXJDb3VudCI6MCwibV9yZXdhcmRDb3VudCI6MH0=";
    for (int i = 0; i < 4; ++i) ExternalData::StatsData().CountNewLevel();
    ExternalData::SaveStatsData();
    EXPECT_EQ(FileBytes(ExternalData::StatsFilePath()), stats);
}

TEST_F(SdkRecordsTest, LongTextsTakeAMultiByteLengthAndReadBack)
{
    // The JSON is 132 bytes, so its Base64 takes 176 characters. That exceeds the 127 one prefix
    // byte can hold, hence two prefix bytes and 178 in all.
    const std::string json = R"({"m_uuid":")" + std::string(100, 'x') + R"(","m_consentSatus":2})";
    const std::string bytes = UidRecordFile::Encode(json);
    ASSERT_EQ(bytes.size(), 178u);
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xb0);  // 176 = 0x30 | 0x80, then 1
    EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0x01);
    std::string problem;
    EXPECT_EQ(UidRecordFile::Decode(bytes, problem), json);
    // Lengths 0 to 6 cover the empty text and each padding case: "f" needs two padding signs, "fo"
    // one and "foo" none.
    for (const std::string text : {"", "f", "fo", "foo", "foob", "fooba", "foobar"})
        EXPECT_EQ(UidRecordFile::DecodeBase64(UidRecordFile::EncodeBase64(text)), text);
}

TEST_F(SdkRecordsTest, DamagedUserFilesReadAsAbsentAndAreReplacedBySoundOnes)
{
    const std::string sound = UidRecordFile::Encode(R"({"m_uuid":"abc","m_consentSatus":1})");
    // Each row breaks one rule, for instance a prefix of 127 with only four characters behind it.
    // Literals such as "\x7f" "eyJ9" are split because a hex escape would otherwise take the
    // following e as another digit.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty file", ""},
        {"prefix longer than 5 bytes", std::string(6, '\x80') + "\x01" + "AAAA"},
        {"prefix that claims 2 GB", std::string("\xff\xff\xff\xff\x07") + "AAAA"},
        {"prefix longer than the file", "\x7f" "eyJ9"},
        {"prefix running off the end", "\x80"},
        {"a character outside Base64", "\x04" "ey*9"},
        {"Base64 without its padding", "\x03" "eyJ"},
        {"Base64 of something that is not JSON", UidRecordFile::Encode("not json")},
        {"the id as a number", UidRecordFile::Encode(R"({"m_uuid":5,"m_consentSatus":1})")},
        {"consent as text", UidRecordFile::Encode(R"({"m_uuid":"a","m_consentSatus":"1"})")},
        {"consent beyond 32 bits", UidRecordFile::Encode(R"({"m_uuid":"a","m_consentSatus":9999999999})")},
        {"a file far larger than a record", sound + std::string(UidRecordFile::MaxFileBytes, 'A')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Forgets the record of the previous round, so the damaged file is really read.
        Relaunch();
        logLines.clear();
        WriteBytes(ExternalData::UserFilePath(), c.bytes);
        EXPECT_TRUE(ExternalData::IsFirstLaunch());
        EXPECT_TRUE(Logged("damaged"));
        const std::string id = ExternalData::UserData().UUID();
        ExternalData::SaveAnonUserData();
        // Reads from the disk, not from memory, to prove that the new record replaced the damaged
        // bytes.
        const std::optional<AnonymusUserData> stored = ExternalData::ReadUserDataFromFile();
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->UUID(), id);
    }
}

TEST_F(SdkRecordsTest, TheUserRecordIsWrittenOnceReadOnlyAndNeverRewritten)
{
    const std::string id = ExternalData::UserData().UUID();
    EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")));
    ExternalData::UserData().UpdateConsentStatus(2);
    ExternalData::SaveAnonUserData();
    const std::string first = FileBytes(ExternalData::UserFilePath());
    struct stat info {};
    ASSERT_EQ(::stat(ExternalData::UserFilePath().c_str(), &info), 0);
    // The mask drops the file type bits and leaves the permissions: readable by all, writable by
    // none.
    EXPECT_EQ(info.st_mode & 0777, 0444u);
    // Nothing is left of the temporary file the record went through.
    for (const auto& entry : fs::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();

    Relaunch();
    EXPECT_FALSE(ExternalData::IsFirstLaunch());
    EXPECT_EQ(ExternalData::UserData().UUID(), id);
    EXPECT_EQ(ExternalData::UserData().ConsentStaus(), 2);
    // With a record on file, another id is refused with a log line and the loaded record stays as
    // it was.
    ExternalData::CreateUserDataWithCustomID("someone-else");
    EXPECT_TRUE(Logged("UserDataFile Alredy Exist!"));
    EXPECT_EQ(ExternalData::UserData().UUID(), id);
    // Saving again must leave the existing file untouched, byte for byte.
    ExternalData::SaveAnonUserData();
    EXPECT_EQ(FileBytes(ExternalData::UserFilePath()), first);
}

TEST_F(SdkRecordsTest, WithoutAFileTheLegacyKeysGiveTheRecord)
{
    PlayerPrefs::SetString("UUID", "legacy-id");
    PlayerPrefs::SetInt("cStatus", 1);
    PlayerPrefs::SetInt("levelCount", 7);
    // Legacy keys do not count as an earlier launch; only a readable user file does.
    EXPECT_TRUE(ExternalData::IsFirstLaunch());
    EXPECT_EQ(ExternalData::UserData().UUID(), "legacy-id");
    EXPECT_EQ(ExternalData::UserData().ConsentStaus(), 1);
    // The statistics are written as soon as they are made from the keys.
    EXPECT_EQ(ExternalData::StatsData().LevelCount(), 7);
    ASSERT_TRUE(ExternalData::ReadStatsFromFile());
    EXPECT_EQ(ExternalData::ReadStatsFromFile()->LevelCount(), 7);
}

TEST_F(SdkRecordsTest, StatisticsRewrittenOverALongerOldFileLeaveNoTail)
{
    WriteBytes(ExternalData::StatsFilePath(),
               UidRecordFile::Encode(R"({"m_levelCount":123456789,"m_interCount":123456789,"m_rewardCount":1})"));
    // Drops the statistics in memory after the long file has been put in place.
    ExternalData::Reset();
    AnonStatisticsData& stats = ExternalData::StatsData();
    // Assigns through the reference, so the record that SaveStatsData writes is itself replaced.
    stats = AnonStatisticsData(1, 0, 0);
    ExternalData::SaveStatsData();
    // Comparing the whole file would reveal any bytes left over from the longer old record.
    EXPECT_EQ(FileBytes(ExternalData::StatsFilePath()), UidRecordFile::Encode(stats.ToJson()));
    // Written without waiting for the disk, it still goes through a temporary file renamed into
    // place, which is gone afterwards.
    for (const auto& entry : fs::directory_iterator(fs::path(ExternalData::StatsFilePath()).parent_path()))
        EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();
}

TEST(ConsentTest, AnAnswerIsFinalAndOddStoredValuesShowAsNumbers)
{
    AnonymusUserData user("id", 0);
    user.UpdateConsentStatus(1);
    // Ignored: status 0 means no answer yet, so the change to 1 was the only one allowed.
    user.UpdateConsentStatus(2);
    EXPECT_EQ(user.ConsentStaus(), 1);
    const std::pair<int, const char*> names[] = {{0, "none"}, {1, "accepted"}, {2, "declined"}, {3, "3"}, {-1, "-1"}};
    for (const auto& [value, name] : names) EXPECT_EQ(ConsentValueName(value), name);
}

}  // namespace
}  // namespace bc
