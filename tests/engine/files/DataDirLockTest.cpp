// One game per data folder: the lock refuses a second holder, in this process or another, and
// goes with the process that held it, however it ended.
#include "engine/files/DataDirLock.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

#include "support/ChildProcess.h"
#include "support/TempDir.h"

namespace bc {
namespace {

std::unique_ptr<DataDirLock> Acquire(const std::string& dir, DataDirLock::Result& result, std::string& error)
{
    // Keeps a message from an earlier attempt from satisfying a later check on the text.
    error.clear();
    return DataDirLock::Acquire(dir, result, error);
}

TEST(DataDirLockTest, ASecondHolderIsRefusedUntilTheFirstLetsGo)
{
    test::TempDir dir;
    DataDirLock::Result result;
    std::string error;
    auto first = Acquire(dir.path(), result, error);
    ASSERT_TRUE(first) << error;
    EXPECT_EQ(result, DataDirLock::Result::Locked);

    // The lock must conflict even within one process; POSIX record locks, which belong to the
    // process, would be granted a second time.
    EXPECT_FALSE(Acquire(dir.path(), result, error)) << "a second open file in the same process";
    EXPECT_EQ(result, DataDirLock::Result::InUse);
    EXPECT_NE(error.find(dir.path()), std::string::npos) << error;

    first.reset();
    EXPECT_TRUE(Acquire(dir.path(), result, error)) << error;
}

TEST(DataDirLockTest, AnotherProcessIsRefusedAndAKilledHolderLeavesTheFolderFree)
{
    test::TempDir dir;
    test::ChildProcess holder([&] {
        DataDirLock::Result result;
        std::string error;
        auto lock = DataDirLock::Acquire(dir.path(), result, error);
        std::puts(lock ? "locked" : "refused");
        // Output that does not go to a terminal is buffered, and the child sleeps right after
        // this, so the parent would wait for the line in vain.
        std::fflush(stdout);
        pause();  // until killed
        return 0;
    });
    // Puts the processes in order: from here on the child is known to hold the lock.
    ASSERT_EQ(holder.ReadLine(), "locked");

    DataDirLock::Result result;
    std::string error;
    EXPECT_FALSE(Acquire(dir.path(), result, error));
    EXPECT_EQ(result, DataDirLock::Result::InUse);

    // SIGKILL cannot be handled, so no destructor runs in the child and the release must come from
    // the system.
    holder.Signal(SIGKILL);
    // Waiting also makes sure the holder is gone before the next attempt.
    EXPECT_EQ(holder.Wait(), 128 + SIGKILL);
    EXPECT_TRUE(Acquire(dir.path(), result, error)) << "a crash never leaves the folder locked: " << error;
}

TEST(DataDirLockTest, AFolderWhereNoLockFileCanBeMadeFails)
{
    DataDirLock::Result result;
    std::string error;
    EXPECT_FALSE(Acquire("/nonexistent/boltcart", result, error));
    // Failed, not InUse: a caller can tell an unusable folder from one held by another game.
    EXPECT_EQ(result, DataDirLock::Result::Failed);
    EXPECT_NE(error.find("/nonexistent/boltcart"), std::string::npos) << error;
}

}  // namespace
}  // namespace bc
