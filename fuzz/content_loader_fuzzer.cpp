// The content loader on damaged files: a folder holds the shipped content with one file (the
// input's first byte picks which) replaced by the rest of the input. Loading must succeed, or
// fail with one line that names the file, leaving nothing half loaded; never crash or hang.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "engine/core/Log.h"
#include "scenes/GameContent.h"
#include "scenes/content/ContentLoader.h"

namespace {

namespace fs = std::filesystem;

const char* const Files[] = {bc::ContentFiles::Parts, bc::ContentFiles::Garage, bc::ContentFiles::Lootboxes,
                             bc::ContentFiles::Levels, bc::ContentFiles::Vehicle};

struct Folder {
    std::string path;
    std::vector<std::string> shipped;  // each file's shipped text, to put back after a run

    Folder()
    {
        std::string pattern = (fs::temp_directory_path() / "boltcart-fuzz-content-XXXXXX").string();
        BC_FUZZ_CHECK(mkdtemp(pattern.data()) != nullptr, "no temporary folder");
        path = pattern;
        for (const char* name : Files) {
            std::ifstream in(fs::path(BOLTCART_SOURCE_CONTENT_DIR) / name, std::ios::binary);
            shipped.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            BC_FUZZ_CHECK(!shipped.back().empty(), "shipped %s not found", name);
            Write(shipped.size() - 1, shipped.back());
        }
    }
    ~Folder() { fs::remove_all(path); }
    void Write(std::size_t file, const std::string& text) const
    {
        std::ofstream(fs::path(path) / Files[file], std::ios::binary | std::ios::trunc) << text;
    }
};

Folder* TheFolder = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    bc::Log::SetLevel(bc::LogLevel::Off);
    TheFolder = new Folder();
    std::atexit([] { delete TheFolder; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const std::size_t file = data[0] % std::size(Files);
    TheFolder->Write(file, std::string(reinterpret_cast<const char*>(data) + 1, size - 1));

    bc::GameContent content;
    std::string error;
    const bool loaded = bc::LoadContent(TheFolder->path, content, error);
    if (loaded) {
        BC_FUZZ_CHECK(!content.parts.empty() && !content.levels.empty(), "a load that succeeds loads nothing");
    } else {
        BC_FUZZ_CHECK(error.find('\n') == std::string::npos, "more than one line: %s", error.c_str());
        BC_FUZZ_CHECK(error.rfind(TheFolder->path, 0) == 0, "the line names no file: %s", error.c_str());
        BC_FUZZ_CHECK(content.parts.empty() && content.levels.empty(), "a failed load leaves content behind");
    }
    TheFolder->Write(file, TheFolder->shipped[file]);
    return 0;
}
