#include "FileLocking.h"
#include "FolderLock.h"
#include "TestSupport/Files.h"
#include "TestSupport/ScratchFolder.h"
#include "TextFile.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Locks unsupported for the scope, as on a file system that keeps none.
struct WithoutLocks {
    WithoutLocks() { FileLocking::simulateUnsupported(true); }
    ~WithoutLocks() { FileLocking::simulateUnsupported(false); }
};

std::string thisHost() {
    char name[256] = {};
    ::gethostname(name, sizeof name - 1);
    return name;
}

// A process id that runs no process: a child that has ended and been reaped.
pid_t endedProcess() {
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

} // namespace

TEST(FolderLock, OneHolderAtATimeAndNoneAfterAKill) {
    TestSupport::ScratchFolder scratch("folder-lock");
    const std::string folder = scratch.path().string();
    {
        FolderLock first(folder);
        EXPECT_EQ(first.state(), FolderLock::State::Held);
        FolderLock second(folder);
        EXPECT_EQ(second.state(), FolderLock::State::HeldElsewhere);
    }
    EXPECT_EQ(FolderLock(folder).state(), FolderLock::State::Held);

    // A holder killed with the lock in hand leaves no lock behind.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        FolderLock held(folder);
        const char state = held.state() == FolderLock::State::Held ? 'y' : 'n';
        (void)::write(ready[1], &state, 1);
        ::pause();
        ::_exit(0);
    }
    char state = 0;
    ASSERT_EQ(::read(ready[0], &state, 1), 1);
    EXPECT_EQ(state, 'y');
    EXPECT_EQ(FolderLock(folder).state(), FolderLock::State::HeldElsewhere);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    EXPECT_EQ(FolderLock(folder).state(), FolderLock::State::Held);
    ::close(ready[0]);
    ::close(ready[1]);

    EXPECT_EQ(FolderLock(folder + "/absent").state(), FolderLock::State::Unavailable);
}

// Whoever can read the folder can lock the folder itself; the lock is on a file only its owner may open.
TEST(FolderLock, ALockOnTheFolderItselfBlocksNothingAndTheLockFileIsPrivate) {
    TestSupport::ScratchFolder scratch("folder-lock-other");
    const std::string folder = scratch.path().string();
    const int other = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    {
        FolderLock lock(folder);
        EXPECT_EQ(lock.state(), FolderLock::State::Held);
        EXPECT_EQ(lock.holdFile(), folder + "/.vandor-lock");
        struct stat info {};
        ASSERT_EQ(::stat(lock.holdFile().c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u);
    }
    ::close(other);

    // A lock file planted as a link is not followed.
    TestSupport::ScratchFolder planted("folder-lock-link");
    ::symlink((scratch.path() / "elsewhere").c_str(), (planted.path() / ".vandor-lock").c_str());
    EXPECT_EQ(FolderLock(planted.path().string()).state(), FolderLock::State::Unavailable);
    EXPECT_FALSE(TestSupport::fileExists(scratch.path() / "elsewhere"));
}

TEST(FolderLock, WithoutLocksAMarkerKeepsASecondHolderOutUntilItGoes) {
    TestSupport::ScratchFolder scratch("folder-lock-marker");
    const std::string folder = scratch.path().string();
    const std::string marker = folder + "/.vandor-lock.owner";
    WithoutLocks withoutLocks;
    {
        FolderLock first(folder);
        EXPECT_EQ(first.state(), FolderLock::State::HeldWithoutLock);
        EXPECT_EQ(first.holdFile(), marker);
        EXPECT_EQ(*TextFile::read(marker), thisHost() + " " + std::to_string(::getpid()) + "\n");
        EXPECT_EQ(FolderLock(folder).state(), FolderLock::State::HeldElsewhere);
    }
    EXPECT_FALSE(TestSupport::fileExists(marker));
    EXPECT_EQ(FolderLock(folder).state(), FolderLock::State::HeldWithoutLock);
}

// A killed holder leaves its marker: one of a process gone on this host is taken over; one that cannot be
// checked keeps refusing.
TEST(FolderLock, WithoutLocksALeftMarkerIsTakenOverOnlyWhenItsProcessIsGone) {
    TestSupport::ScratchFolder scratch("folder-lock-stale");
    const std::string folder = scratch.path().string();
    const std::string marker = folder + "/.vandor-lock.owner";
    WithoutLocks withoutLocks;
    const struct {
        std::string text;
        FolderLock::State state;
    } cases[] = {
        {thisHost() + " " + std::to_string(endedProcess()) + "\n", FolderLock::State::HeldWithoutLock},
        {thisHost() + " " + std::to_string(::getppid()) + "\n", FolderLock::State::HeldElsewhere},
        {"another-host.example " + std::to_string(endedProcess()) + "\n", FolderLock::State::HeldElsewhere},
        {"", FolderLock::State::HeldElsewhere},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(TextFile::write(marker, c.text));
        {
            FolderLock lock(folder);
            EXPECT_EQ(lock.state(), c.state);
        }
        ::unlink(marker.c_str());
    }
}
