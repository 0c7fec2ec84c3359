#include "engine/files/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace bc::AtomicFile {
namespace {

std::string Reason(const std::string& path, const char* what)
{
    return path + ": " + what + " (" + std::strerror(errno) + ")";
}

// Writes everything or fails: write(2) may take less than it was given.
bool WriteAll(int fd, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

bool Write(const std::string& path, const std::string& bytes, std::string& error, bool readOnly, Durability durability)
{
    const bool synced = durability == Durability::Synced;
    // The process id keeps two games on one data folder from sharing a temporary file.
    const std::string temp = path + ".tmp" + std::to_string(::getpid());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = Reason(temp, "cannot be created");
        return false;
    }
    const bool written = WriteAll(fd, bytes) && (!synced || ::fsync(fd) == 0);
    const int writeErrno = errno;
    ::close(fd);
    if (!written) {
        errno = writeErrno;
        error = Reason(temp, "cannot be written");
        ::unlink(temp.c_str());
        return false;
    }
    if (readOnly) ::chmod(temp.c_str(), 0444);
    // rename(2) replaces a read-only target too: the folder's permissions decide, not the file's.
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        error = Reason(path, "cannot be replaced");
        ::unlink(temp.c_str());
        return false;
    }
    if (!synced) return true;
    // The rename itself lives in the folder: flush it, or a crash may forget it.
    const std::string folder = std::filesystem::path(path).parent_path().string();
    const int dirFd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

ReadResult Read(const std::string& path, std::size_t maxBytes, std::string& out)
{
    out.clear();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return ec ? ReadResult::Unreadable : ReadResult::Missing;
    if (!std::filesystem::is_regular_file(path, ec)) return ReadResult::Unreadable;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) return ReadResult::Unreadable;
    if (size > maxBytes) return ReadResult::TooLarge;
    std::ifstream in(path, std::ios::binary);
    if (!in) return ReadResult::Unreadable;
    out.resize(static_cast<std::size_t>(size));
    in.read(out.data(), static_cast<std::streamsize>(size));
    if (in.gcount() != static_cast<std::streamsize>(size)) return ReadResult::Unreadable;
    return ReadResult::Ok;
}

}  // namespace bc::AtomicFile
