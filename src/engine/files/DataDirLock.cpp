#include "engine/files/DataDirLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/files/Paths.h"

namespace bc {

DataDirLock::~DataDirLock() { close(_fd); }

std::unique_ptr<DataDirLock> DataDirLock::Acquire(const std::string& dataDir, Result& result, std::string& error)
{
    const std::string path = Paths::Join(dataDir, FileName);
    // Close-on-exec: a child process must not inherit the lock and keep it after we are gone.
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        result = Result::Failed;
        error = path + ": cannot create the lock file (" + std::strerror(errno) + ")";
        return nullptr;
    }
    // flock locks belong to the open file, not the process: a second open in this same process
    // is refused as well, which is what lets one test play both copies.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        close(fd);
        if (err == EWOULDBLOCK) {
            result = Result::InUse;
            error = dataDir + ": this data folder is in use by another copy of the game; close it first, or pass "
                              "--data-dir DIR for another folder";
        } else {
            result = Result::Failed;
            error = path + ": cannot lock the data folder (" + std::strerror(err) + ")";
        }
        return nullptr;
    }
    result = Result::Locked;
    return std::unique_ptr<DataDirLock>(new DataDirLock(fd));
}

}  // namespace bc
