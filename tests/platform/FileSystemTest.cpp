#include "FileSystem.h"
#include "TestSupport/ScratchFolder.h"
#include "TextFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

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
        ASSERT_EQ(::chmod(folder.c_str(), c.mode), 0);
        EXPECT_EQ(FileSystem::isWritableFolder(folder), c.writable) << std::oct << c.mode;
    }
    ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
    ASSERT_TRUE(TextFile::write(folder + "/file", ""));
    EXPECT_FALSE(FileSystem::isWritableFolder(folder + "/file"));
    EXPECT_FALSE(FileSystem::isWritableFolder(folder + "/absent"));
}
