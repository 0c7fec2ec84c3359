// The SDK's console commands print the saved records, from memory and from their files.
#include <gtest/gtest.h>

#include "engine/debug/DebugConsole.h"
#include "sdk/CustomConsoleCommands.h"
#include "SdkFixture.h"

namespace bc {
namespace {

// Runs the SDK's console commands through the real console and compares what they log with the
// saved records. The fixture registers the commands, and Run returns one command's output as a
// single string. The order inside the test matters: each file command is first tried before its
// file exists, then again after the record has been written.
class CustomConsoleCommandsTest : public test::SdkFixture {
protected:
    CustomConsoleCommandsTest() { CustomConsoleCommands::Register(DebugConsole::Instance()); }
    std::string Run(const char* command)
    {
        logLines.clear();
        EXPECT_TRUE(DebugConsole::Instance().Execute(command)) << command;
        std::string out;
        // Lines starting with "> " are left out and the rest are joined without a separator, so
        // the line breaks in the expected texts come from the logged text itself.
        for (const std::string& line : logLines)
            if (line.rfind("> ", 0) != 0) out += line;
        return out;
    }
};

TEST_F(CustomConsoleCommandsTest, TheFiveCommandsPrintTheirTexts)
{
    ExternalData::CreateUserDataWithCustomID("id-1").UpdateConsentStatus(1);
    // Before the start-up has ended the record is in memory only.
    EXPECT_EQ(Run("Debug.UserInfo"),
              "==================\n User_id is saveFile: id-1\n\nUser consent in file: accepted \n==================");
    EXPECT_EQ(Run("Debug.UserInfoFile"), "File with UserId not found!");
    ExternalData::SaveAnonUserData();
    EXPECT_EQ(Run("Debug.UserInfoFile"),
              "==================\n User_id is saveFile: id-1\n\nUser consent in file: accepted \n==================");

    EXPECT_EQ(Run("Debug.StatsFile"), "File with stats not found!");
    // Set before the first Debug.Stats, which makes the statistics record from the preference
    // keys. Making it also writes the file, so Debug.StatsFile succeeds next without an explicit
    // save.
    PlayerPrefs::SetInt("rewardCount", 2);
    EXPECT_EQ(Run("Debug.Stats"), "==================\nLevel count: 0 \nInter count: 0 \nReward count: 2\n==================");
    EXPECT_EQ(Run("Debug.StatsFile"), "==================\nLevel count in file: 0 \n\nInter count in file: 0 \n\nReward "
                                      "count in file: 2\n==================");
    EXPECT_NE(Run("Debug.Mediation").find("Mediation debugger"), std::string::npos);

    const std::pair<const char*, const char*> descriptions[] = {{"Debug.UserInfo", "Log loaded user ID"},
                                                                {"Debug.UserInfoFile", "Read file and log stored user id"},
                                                                {"Debug.Stats", "Log stats from loaded class"},
                                                                {"Debug.StatsFile", "Log stats from file"}};
    for (const auto& [name, description] : descriptions) {
        bool found = false;
        // Name and description must match in the same entry; a right description under another
        // name does not count.
        for (const DebugConsole::Entry& e : DebugConsole::Instance().Commands())
            found = found || (e.name == name && e.description == description);
        EXPECT_TRUE(found) << name;
    }
}

}  // namespace
}  // namespace bc
