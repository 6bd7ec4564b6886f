/*
 * Checks that one data folder can be held by one lock at a time, first with several locks in this
 * process and then with a child process that is killed while holding it.
 */
#include "host/platform/DataFolderLock.hpp"

#include "TempFolder.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Both locks live in one process, so the lock must conflict there too; POSIX fcntl record locks,
// which belong to the process, would let the second one in. A refused lock object can be tried
// again later.
TEST(DataFolderLockTest, ASecondGameOnTheSameFolderIsRefusedUntilTheFirstEnds) {
    test::TempFolder folder, other;
    std::string error;
    auto first = std::make_unique<host::DataFolderLock>();
    ASSERT_TRUE(first->Acquire(folder.path(), error)) << error;
    EXPECT_TRUE(first->held());

    host::DataFolderLock second;
    EXPECT_FALSE(second.Acquire(folder.path(), error));
    EXPECT_FALSE(second.held());
    EXPECT_EQ(error, "another copy of the game is already running on the data folder " + folder.path().string() +
                         "; close it first, or give this one another folder with --data-dir");

    host::DataFolderLock elsewhere;
    EXPECT_TRUE(elsewhere.Acquire(other.path(), error)) << error;

    first.reset();
    EXPECT_TRUE(second.Acquire(folder.path(), error)) << error;
    EXPECT_TRUE(second.held());
}

TEST(DataFolderLockTest, AKilledGameLeavesNoLockBehind) {
    test::TempFolder folder;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        host::DataFolderLock lock;
        std::string error;
        // The byte tells the parent that the attempt is over and how it went, so the parent never
        // races the child for the lock.
        char ok = lock.Acquire(folder.path(), error) ? 1 : 0;
        (void)!write(ready[1], &ok, 1);
        // Keeps the lock held and keeps the child from returning into the test runner.
        for (;;) pause();
    }
    char ok = 0;
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, 1);
    std::string error;
    host::DataFolderLock mine;
    EXPECT_FALSE(mine.Acquire(folder.path(), error));  // held by the running child

    kill(child, SIGKILL);
    // kill only sends the signal; waiting makes sure the child has ended before the lock is tried
    // again.
    waitpid(child, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    EXPECT_TRUE(mine.Acquire(folder.path(), error)) << error;
}

}  // namespace
