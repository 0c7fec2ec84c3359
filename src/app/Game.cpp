#include "app/Game.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "app/Say.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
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
    return std::nullopt;
}

void SetLogLevel(const CommandLine& cl)
{
    LogLevel level = LogLevel::Info;
    Log::ParseLevel(cl.logLevel, level);
    Log::SetLevel(level);
}

// The store in the data folder, with the log written beside it. Null, having said why, when
// there is no folder or the store cannot keep what it is given.
std::unique_ptr<SqlitePreferenceStore> OpenProgressStore(const CommandLine& cl)
{
    const std::string dataDir = cl.dataDir.empty() ? Paths::DefaultDataDir() : cl.dataDir;
    if (dataDir.empty()) {
        Say("no folder for progress could be found: pass --data-dir DIR");
        return nullptr;
    }
    std::string error;
    if (!Paths::EnsureDirectory(dataDir, error)) {
        Say(error);
        return nullptr;
    }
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
    // Next to the executable when installed, else the source tree's folder.
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec && std::filesystem::is_directory(exe.parent_path() / "content")) return (exe.parent_path() / "content").string();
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

}  // namespace

int RunGame(const std::vector<std::string>& args)
{
    CommandLine cl;
    if (const std::optional<int> exitCode = ReadCommandLine(args, cl)) return *exitCode;
    SetLogLevel(cl);

    // Progress first: without a place to keep it the game must not start.
    const std::unique_ptr<SqlitePreferenceStore> store = OpenProgressStore(cl);
    if (!store) return ExitBadData;
    PlayerPrefs::Scope prefsScope(*store);

    GameContent content;
    if (!LoadGameContent(cl, content)) return ExitBadData;
    StartClocks(cl);

    ScriptedInput script;
    if (!LoadInputScript(cl, script)) return ExitBadArguments;

    // Declared last, so the engine and its scenes go before the script, the content and the
    // store they use.
    GameSession session(cl, content, script);
    if (!session.OpenPlatform()) return ExitFailure;
    session.StartEngine();
    const int exitCode = session.Play();
    return session.ShutDown(exitCode);
}

}  // namespace bc
