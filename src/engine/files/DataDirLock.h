#pragma once
// One game per data folder. Two copies on one folder would each load the progress, play, and
// overwrite what the other saved. The first copy holds an exclusive lock on a lock file in the
// folder for as long as it runs; a second one fails to take it and must leave the folder alone.
// The lock goes with the process, however it ends (kill -9 included), so a crash never leaves
// the folder locked; the file itself stays, since removing it would let a third copy lock a new
// file while the second still holds the old one.
#include <memory>
#include <string>

namespace bc {

class DataDirLock {
public:
    enum class Result { Locked, InUse, Failed };
    static constexpr const char* FileName = "boltcart.lock";

    ~DataDirLock();
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

    // The lock on `dataDir` (which must exist), or null: `result` says whether another process
    // holds it (InUse) or the lock file could not be made (Failed), `error` says so in one line
    // naming the folder.
    static std::unique_ptr<DataDirLock> Acquire(const std::string& dataDir, Result& result, std::string& error);

private:
    explicit DataDirLock(int fd) : _fd(fd) {}
    int _fd;  // owned; the lock lives as long as this descriptor
};

}  // namespace bc
