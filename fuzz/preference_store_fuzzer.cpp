// The preference store opened on whatever bytes lie in prefs.sqlite3: it must open (the file
// as it is, or moved aside as damaged), answer every read, and still save, so that what is
// saved reads back after the next start.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzCheck.h"
#include "engine/core/Log.h"
#include "engine/prefs/SqlitePreferenceStore.h"

namespace {

namespace fs = std::filesystem;

std::string* TheFolder = nullptr;

// The game's own keys, of every kind, so a file that names them with the wrong kind is read.
const char* const Keys[] = {"Level", "SkinProgress", "MoneyTotal", "PlayerSavedParts", "PartsSaved",
                            "AvailableSavedParts", "UpgradeInfo", "IsFirstTimeLaunch"};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    bc::Log::SetLevel(bc::LogLevel::Off);
    std::string pattern = (fs::temp_directory_path() / "boltcart-fuzz-prefs-XXXXXX").string();
    BC_FUZZ_CHECK(mkdtemp(pattern.data()) != nullptr, "no temporary folder");
    TheFolder = new std::string(pattern);
    std::atexit([] { fs::remove_all(*TheFolder); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fs::path dir(*TheFolder);
    for (const auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path());
    std::ofstream(dir / bc::SqlitePreferenceStore::FileName, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    {
        bc::SqlitePreferenceStore store(dir);
        BC_FUZZ_CHECK(store.Status() != bc::SqlitePreferenceStore::OpenStatus::MemoryOnly,
                      "a writable folder opened in memory only");
        for (const char* key : Keys) {
            (void)store.GetInt(key, 1);
            (void)store.GetFloat(key, 0.5f);
            (void)store.GetString(key, "");
            (void)store.HasKey(key);
        }
        store.SetInt("Level", 7);
        store.SetString("PlayerSavedParts", "{\"ID\":\"cabin\"}");
        BC_FUZZ_CHECK(store.Save(), "a store opened on these bytes cannot save");
    }
    bc::SqlitePreferenceStore reopened(dir);
    BC_FUZZ_CHECK(reopened.GetInt("Level", 1) == 7, "a saved int is lost at the next start");
    BC_FUZZ_CHECK(reopened.GetString("PlayerSavedParts", "") == "{\"ID\":\"cabin\"}",
                  "a saved string is lost at the next start");
    return 0;
}
