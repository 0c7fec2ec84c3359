// The log file: one run per file with the run before kept beside it, and a line repeated many
// times written once with its count.
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace bc {
namespace {

// The messages of a log file, without the time and level in front of them.
std::vector<std::string> Messages(const std::string& path)
{
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        const auto end = line.find("] ");
        lines.push_back(end == std::string::npos ? line : line.substr(end + 2));
    }
    return lines;
}

class LogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Log::SetLevel(LogLevel::Info);
        // The console gets the same lines; keep them out of the test output.
        ::testing::internal::CaptureStderr();
    }
    void TearDown() override
    {
        Log::SetFile("");
        ::testing::internal::GetCapturedStderr();
    }
    std::string File(const char* name) const { return dir.File(name); }
    test::TempDir dir;
};

TEST_F(LogTest, RepeatedLinesAreWrittenOnceWithTheirCount)
{
    Log::SetFile(File("log.txt"));
    Log::Info("start");
    for (int i = 0; i < 1'000'000; ++i) Log::Warn("wheel {} lost contact", 3);
    Log::Info("between");
    Log::Error("no main part");
    Log::Error("no main part");
    Log::Warn("no main part");  // another level is another line
    Log::Info("end");
    Log::Info("end");
    Log::Flush();
    EXPECT_EQ(Messages(File("log.txt")),
              (std::vector<std::string>{"start", "wheel 3 lost contact", "… and 999,999 more like it", "between",
                                        "no main part", "… and 1 more like it", "no main part", "end",
                                        "… and 1 more like it"}));
    EXPECT_LT(std::filesystem::file_size(File("log.txt")), 1000u);
}

TEST_F(LogTest, EachRunStartsAFreshFileAndKeepsThePreviousOne)
{
    for (const char* run : {"first", "second", "third"}) {
        Log::SetFile(File("log.txt"));
        Log::Info("{} run", run);
        Log::SetFile("");
    }
    EXPECT_EQ(Messages(File("log.txt")), std::vector<std::string>{"third run"});
    EXPECT_EQ(Messages(File("log.prev.txt")), std::vector<std::string>{"second run"});
    EXPECT_FALSE(std::filesystem::exists(File("log.prev.prev.txt")));
}

}  // namespace
}  // namespace bc
