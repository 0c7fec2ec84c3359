/*
 * Makes a uniquely named folder in the constructor and deletes it with everything in it in the
 * destructor.
 */
#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace bc::test {

TempDir::TempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "boltcart-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so afterwards `pattern` holds the real path.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temp dir");
    _path = pattern;
}

TempDir::~TempDir()
{
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
}

}  // namespace bc::test
