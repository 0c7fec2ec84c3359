// Links open only web addresses, and the address reaches the opener as one argument that no
// shell ever reads.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/platform/UrlOpener.h"
#include "support/TempDir.h"

namespace bc {
namespace {

TEST(UrlOpenerTest, OnlyWebAddressesAreOpened)
{
    const std::pair<const char*, bool> cases[] = {
        {"https://example.com/terms", true},
        {"http://example.com", true},
        {"HTTPS://Example.com/a?b=c&d=e", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"xdg-open", false},
        {"--help", false},
        {"https://", false},
        {"https:///path", false},
        {"https://exa mple.com", false},
        {"https://example.com/\nrm", false},
        {"", false},
    };
    for (const auto& [url, ok] : cases) EXPECT_EQ(UrlOpener::IsWebAddress(url), ok) << url;
    // Open makes the check itself and reports the refusal, so a caller need not ask IsWebAddress
    // first.
    EXPECT_FALSE(UrlOpener::Open("file:///etc/passwd"));
}

TEST(UrlOpenerTest, TheAddressIsOneArgumentAndNeverAShellCommand)
{
    test::TempDir dir;
    const std::string recorder = dir.File("recorder.sh");
    const std::string record = dir.File("args.txt");
    const std::string marker = dir.File("pwned");
    // The script writes its argument count and first argument on a line each. The temporary stream
    // closes the file at the end of this statement, before the script is run.
    std::ofstream(recorder) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << record << "'\n";
    ::chmod(recorder.c_str(), 0755);
    UrlOpener::SetProgram(recorder);
    // A shell would split this at the semicolon and create the marker file. ${IFS} stands in for
    // the space, which the address check would refuse.
    const std::string url = "https://example.com/a;touch${IFS}" + marker + "&b=$(id)";
    const bool started = UrlOpener::Open(url);
    // Put back before the assertion, because a failing ASSERT_TRUE leaves the test at once and
    // later tests would still run the recorder.
    UrlOpener::SetProgram("");
    ASSERT_TRUE(started);
    std::string count, argument;
    // The script may still be running when Open returns, so look up to 200 times, 10 ms apart,
    // about two seconds in all.
    for (int i = 0; i < 200 && count.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(record);
        std::getline(in, count);
        std::getline(in, argument);
    }
    EXPECT_EQ(count, "1");
    EXPECT_EQ(argument, url);
    EXPECT_FALSE(std::filesystem::exists(marker));
}

}  // namespace
}  // namespace bc
