#include "FolderLock.h"
#include "TestSupport/ScratchFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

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
