#include "app/Game.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/AppIcon.h"
#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "app/Say.h"
#include "app/StopSignals.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/files/DataDirLock.h"
#include "engine/files/Paths.h"
#include "engine/input/ScriptedInput.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "partners/PartnerCallLog.h"
#include "scenes/GameContent.h"
#include "scenes/content/ContentLoader.h"

#ifndef BOLTCART_SOURCE_CONTENT_DIR
#define BOLTCART_SOURCE_CONTENT_DIR "content"
#endif
#ifndef BOLTCART_VERSION
#define BOLTCART_VERSION "unknown"
#endif

namespace bc {
namespace {

// The exit code when the command line ends the game before it starts: wrong arguments, or
// --help answered.
std::optional<int> ReadCommandLine(const std::vector<std::string>& args, CommandLine& cl)
{
    std::string error;
    if (!CommandLine::Parse(args, cl, error)) {
        Say(error + " (see --help)");
        return ExitBadArguments;
    }
    if (cl.help) {
        std::fputs(CommandLine::Usage(), stdout);
        return ExitOk;
    }
    if (cl.version) {
        std::fputs("boltcart " BOLTCART_VERSION "\n", stdout);
        return ExitOk;
    }
    return std::nullopt;
}

void SetLogLevel(const CommandLine& cl)
{
    LogLevel level = LogLevel::Info;
    Log::ParseLevel(cl.logLevel, level);
    Log::SetLevel(level);
}

// The data folder, checked and locked for this process: the folder, its lock, and the exit
// code when it cannot be used, having said why.
struct DataFolder {
    std::string path;
    std::unique_ptr<DataDirLock> lock;
};

std::optional<int> OpenDataFolder(const CommandLine& cl, DataFolder& folder)
{
    folder.path = cl.dataDir.empty() ? Paths::DefaultDataDir() : cl.dataDir;
    if (folder.path.empty()) {
        Say("no folder for progress could be found (HOME is empty or not an absolute path): pass --data-dir DIR");
        return ExitBadData;
    }
    std::string error;
    if (!Paths::EnsureDirectory(folder.path, error) || !Paths::IsWritableDirectory(folder.path, error)) {
        Say(error);
        return ExitBadData;
    }
    // Before anything in the folder is written, the log included: a second copy must leave it
    // exactly as the first one has it.
    DataDirLock::Result result;
    folder.lock = DataDirLock::Acquire(folder.path, result, error);
    if (!folder.lock) {
        Say(error);
        return result == DataDirLock::Result::InUse ? ExitFailure : ExitBadData;
    }
    return std::nullopt;
}

// The store in the data folder, with the log written beside it. Null, having said why, when
// the store cannot keep what it is given.
std::unique_ptr<SqlitePreferenceStore> OpenProgressStore(const std::string& dataDir)
{
    Log::SetFile(Paths::Join(dataDir, "log.txt"));
    // The publisher SDK keeps its records here, its partners' stand-ins their outbox.
    Paths::SetPersistentDataPath(dataDir);
    PartnerCallLog::SetDataDirectory(dataDir);
    auto store = std::make_unique<SqlitePreferenceStore>(dataDir);
    if (store->Status() == SqlitePreferenceStore::OpenStatus::MemoryOnly) {
        Say(store->Path().string() + ": cannot be opened for writing, so progress would be lost; see " +
            Paths::Join(dataDir, "log.txt"));
        return nullptr;
    }
    return store;
}

std::string ContentDir(const CommandLine& cl)
{
    if (!cl.contentDir.empty()) return cl.contentDir;
    // Beside the executable (a folder copied whole), where `make install` puts it (PREFIX/bin
    // and PREFIX/share/boltcart), else the source tree's folder.
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        for (const auto& candidate : {exe.parent_path() / "content", exe.parent_path().parent_path() / "share" / "boltcart" / "content"})
            if (std::filesystem::is_directory(candidate, ec)) return candidate.string();
    }
    return BOLTCART_SOURCE_CONTENT_DIR;
}

// False, having said why, when the folder is missing or a file in it is wrong.
bool LoadGameContent(const CommandLine& cl, GameContent& content)
{
    content.directory = ContentDir(cl);
    if (!std::filesystem::is_directory(content.directory)) {
        Say(content.directory + ": content folder not found (pass --content DIR)");
        return false;
    }
    std::string error;
    if (!LoadContent(content.directory, content, error)) {
        Say(error);
        return false;
    }
    Log::Info("content from {}", content.directory);
    return true;
}

void StartClocks(const CommandLine& cl)
{
    Random::InitState(cl.seed ? *cl.seed : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    Time::Reset();
}

// False, having said why, when --input-script names a file that does not read as a script.
bool LoadInputScript(const CommandLine& cl, ScriptedInput& script)
{
    std::string error;
    if (!cl.inputScript.empty() && !script.LoadFile(cl.inputScript, error)) {
        Say(error);
        return false;
    }
    return true;
}

// The icon comes from the content alone: no store, no window, no data folder.
int WriteIcon(const CommandLine& cl)
{
    GameContent content;
    if (!LoadGameContent(cl, content)) return ExitBadData;
    std::string error;
    if (!AppIcon::Write(content, cl.iconPath, error)) {
        Say(error);
        return ExitFailure;
    }
    return ExitOk;
}

}  // namespace

int RunGame(const std::vector<std::string>& args)
{
    // However the game ends, the log's held-back repeat count reaches the file.
    struct FlushLog {
        ~FlushLog() { Log::Flush(); }
    } flushLog;
    CommandLine cl;
    if (const std::optional<int> exitCode = ReadCommandLine(args, cl)) return *exitCode;
    SetLogLevel(cl);
    if (!cl.iconPath.empty()) return WriteIcon(cl);

    // Progress first: without a place to keep it the game must not start.
    DataFolder folder;
    if (const std::optional<int> exitCode = OpenDataFolder(cl, folder)) return *exitCode;
    const std::unique_ptr<SqlitePreferenceStore> store = OpenProgressStore(folder.path);
    if (!store) return ExitBadData;
    PlayerPrefs::Scope prefsScope(*store);

    GameContent content;
    if (!LoadGameContent(cl, content)) return ExitBadData;
    StartClocks(cl);

    ScriptedInput script;
    if (!LoadInputScript(cl, script)) return ExitBadArguments;

    // From here on SIGTERM and SIGINT quit through the frame loop, which saves on the way out.
    const StopSignals stopSignals;
    // Declared last, so the engine and its scenes go before the script, the content and the
    // store they use.
    GameSession session(cl, content, script);
    if (!session.OpenPlatform()) return ExitFailure;
    session.StartEngine();
    const int exitCode = session.Play();
    return session.ShutDown(exitCode);
}

}  // namespace bc
