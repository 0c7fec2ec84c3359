// The data folder at start: one game per folder, a folder the game can write or none, and no
// silent fall-back to a folder the player would never look in.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "app/Game.h"
#include "engine/core/Log.h"
#include "engine/files/DataDirLock.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

namespace bc {
namespace {

namespace fs = std::filesystem;

// Name → (size, modification time) of everything in a folder: what "untouched" means.
std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> Snapshot(const std::string& dir)
{
    std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> files;
    for (const auto& entry : fs::directory_iterator(dir))
        files[entry.path().filename().string()] = {entry.is_regular_file() ? entry.file_size() : 0,
                                                   entry.last_write_time()};
    return files;
}

struct Ran {
    int exitCode;
    std::string errors;
};

Ran RunCapturingErrors(const std::vector<std::string>& args)
{
    ::testing::internal::CaptureStderr();
    const int exitCode = RunGame(args);
    return {exitCode, ::testing::internal::GetCapturedStderr()};
}

class DataFolderRunTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetLevel(LogLevel::Error); }
    void TearDown() override { Log::SetFile(""); }
    test::TempDir dir;
};

TEST_F(DataFolderRunTest, ASecondCopyOnAFolderInUseSaysSoAndLeavesItUntouched)
{
    ASSERT_EQ(RunGame({"--headless", "--frames", "30", "--data-dir", dir.path()}), ExitOk);
    Log::SetFile("");
    const auto before = Snapshot(dir.path());
    ASSERT_TRUE(before.count("prefs.sqlite3") && before.count("log.txt"));

    // The first copy, still running: its lock, taken the way the game takes it.
    DataDirLock::Result result;
    std::string error;
    const auto first = DataDirLock::Acquire(dir.path(), result, error);
    ASSERT_TRUE(first) << error;

    const Ran second = RunCapturingErrors({"--headless", "--frames", "30", "--data-dir", dir.path()});
    EXPECT_EQ(second.exitCode, ExitFailure);
    EXPECT_NE(second.errors.find(dir.path() + ": this data folder is in use"), std::string::npos) << second.errors;
    EXPECT_EQ(Snapshot(dir.path()), before) << "not even the log is started";
}

TEST_F(DataFolderRunTest, AReadOnlyFolderIsRefusedWithThree)
{
    const std::string folder = dir.File("progress");
    {
        // Progress saved earlier, then the folder made read-only.
        fs::create_directories(folder);
        SqlitePreferenceStore store(folder);
        store.SetInt("Level", 5);
        ASSERT_TRUE(store.Save());
    }
    chmod(dir.path().c_str(), 0755);
    chmod(folder.c_str(), 0555);
    const int exitCode = test::RunWithoutPrivileges([&] {
        const Ran ran = RunCapturingErrors({"--headless", "--frames", "5", "--data-dir", folder});
        const bool named = ran.errors.find(folder + ": the folder is read-only") != std::string::npos;
        if (!named) std::fprintf(stderr, "%s", ran.errors.c_str());
        return named ? ran.exitCode : 100;
    });
    chmod(folder.c_str(), 0755);
    EXPECT_EQ(exitCode, ExitBadData) << "100: the message does not name the folder";
}

// Sets environment variables for one test and puts them back after it.
class ScopedEnvironment {
public:
    void Set(const char* name, const char* value)
    {
        const char* old = std::getenv(name);
        _saved.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~ScopedEnvironment()
    {
        for (auto it = _saved.rbegin(); it != _saved.rend(); ++it) {
            if (it->second) setenv(it->first.c_str(), it->second->c_str(), 1);
            else unsetenv(it->first.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> _saved;
};

TEST_F(DataFolderRunTest, NoFolderIsGuessedWhenNoneIsNamed)
{
    // An empty HOME once made "/.local/share/boltcart"; an empty --data-dir meant the default.
    {
        ScopedEnvironment env;
        env.Set("XDG_DATA_HOME", "relative/share");
        env.Set("HOME", "");
        const Ran ran = RunCapturingErrors({"--headless", "--frames", "1"});
        EXPECT_EQ(ran.exitCode, ExitBadData);
        EXPECT_NE(ran.errors.find("pass --data-dir DIR"), std::string::npos) << ran.errors;
        EXPECT_FALSE(fs::exists("relative/share")) << "a relative XDG_DATA_HOME is not used";
    }
    const Ran empty = RunCapturingErrors({"--headless", "--frames", "1", "--data-dir", ""});
    EXPECT_EQ(empty.exitCode, ExitBadArguments);
    EXPECT_NE(empty.errors.find("--data-dir"), std::string::npos) << empty.errors;
}

}  // namespace
}  // namespace bc
