/*
 * Checks two questions about folders: whether one may be written to, and whether one is, or lies
 * inside, another. Each test builds a small tree in a scratch folder and puts paths or modes
 * through FileSystem, comparing the answers with a table or with fixed expectations. The bind
 * mount test asks its questions in a forked child, whose exit code carries the result back: 0 for
 * right, 1 for wrong, 77 for a mount that could not be made.
 */
#include "FileSystem.h"
#include "TestSupport/ScratchFolder.h"
#include "TextFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// Read-only is told by the program itself, also to the superuser, whom the system lets write anywhere.
TEST(FileSystem, AFolderMarkedReadOnlyIsNotWritable) {
    TestSupport::ScratchFolder scratch("writable-folder");
    const std::string folder = (scratch.path() / "SVG").string();
    ASSERT_TRUE(TextFile::makeDirectories(folder));
    const struct Case {
        mode_t mode;
        bool writable;
    } cases[] = {{0755, true}, {0700, true}, {0555, false}, {0500, false}, {0444, false}};
    for (const Case& c : cases) {
        // chmod sets exactly these bits, while a mode given at creation would be cut down by the
        // umask.
        ASSERT_EQ(::chmod(folder.c_str(), c.mode), 0);
        EXPECT_EQ(FileSystem::isWritableFolder(folder), c.writable) << std::oct << c.mode;
    }
    // The last case left 0444, under which an ordinary user can create nothing in the folder, so
    // the next write needs the mode put back.
    ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
    ASSERT_TRUE(TextFile::write(folder + "/file", ""));
    EXPECT_FALSE(FileSystem::isWritableFolder(folder + "/file"));
    EXPECT_FALSE(FileSystem::isWritableFolder(folder + "/absent"));
}

TEST(FileSystem, AFolderIsFoundInsideAnotherByWhatItIsNotByItsPath) {
    TestSupport::ScratchFolder scratch("same-folder");
    const std::string root = scratch.path().string();
    ASSERT_TRUE(TextFile::makeDirectories(root + "/model/WORK/src"));
    ASSERT_TRUE(TextFile::makeDirectories(root + "/elsewhere"));
    std::filesystem::create_directory_symlink(root + "/model/WORK", root + "/link-to-work");
    // WORK is reached directly, with a trailing slash, through "..", and through a link. An absent
    // child still counts as inside, while WORKS, which merely begins with the same text, does not.
    const struct Case {
        std::string path;
        bool inside;
    } cases[] = {
        {root + "/model/WORK", true},
        {root + "/model/WORK/", true},
        {root + "/model/WORK/src", true},
        {root + "/model/WORK/../WORK/src", true},
        {root + "/link-to-work", true},
        {root + "/link-to-work/src", true},
        {root + "/model/WORK/absent", true},
        {root + "/model", false},
        {root + "/elsewhere", false},
        {root + "/model/WORKS", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileSystem::isSameFolderOrInside(c.path, root + "/model/WORK"), c.inside) << c.path;
    // A folder that does not exist is compared by its path.
    EXPECT_TRUE(FileSystem::isSameFolderOrInside(root + "/model/SVG/x", root + "/model/SVG"));
    EXPECT_FALSE(FileSystem::isSameFolderOrInside(root + "/elsewhere", root + "/model/SVG"));
}

// One folder mounted at a second path (a bind mount) is the same folder there. The mount is made in a
// private mount namespace of a child, where the system lets the test make one.
TEST(FileSystem, ABindMountedFolderIsTheFolderItShows) {
    TestSupport::ScratchFolder scratch("bind-mount");
    const std::string root = scratch.path().string();
    ASSERT_TRUE(TextFile::makeDirectories(root + "/src/inc"));
    ASSERT_TRUE(TextFile::makeDirectories(root + "/model/WORK"));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Order matters: unshare gives the child its own mount namespace, and making the tree
        // private keeps the bind mount from spreading back to the parent's. The child leaves by
        // _exit, so it never runs the destructor of its copy of the scratch folder.
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount((root + "/src").c_str(), (root + "/model/WORK").c_str(), nullptr, MS_BIND, nullptr) != 0)
            ::_exit(77);
        // The paths src and model/WORK share no text below the root, so only the identity of the
        // folders can make the first two true. The parent folder model must still be outside.
        const bool found = FileSystem::isSameFolderOrInside(root + "/src", root + "/model/WORK") &&
                           FileSystem::isSameFolderOrInside(root + "/src/inc", root + "/model/WORK") &&
                           !FileSystem::isSameFolderOrInside(root + "/model", root + "/model/WORK");
        ::_exit(found ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // The exit code means something only if the child exited by itself; one ended by a signal
    // fails here.
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77)
        GTEST_SKIP() << "no private mount namespace can be made here";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}
