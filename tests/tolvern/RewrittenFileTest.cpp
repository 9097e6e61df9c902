/*
 * Checks in a real temporary directory that each write replaces the file's whole content and that
 * a symbolic link at its path is refused.
 */
#include "RewrittenFile.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(RewrittenFile, HoldsExactlyTheLastText) {
    TempDir dir;
    RewrittenFile file(dir / "progress", true);
    // The lengths go 7, 8, 6, 0, so a tail left from a longer text would show.
    for (const std::string text : {"(9/10)\n", "(10/10)\n", "short\n", ""}) {
        ASSERT_TRUE(file.write(text));
        EXPECT_EQ(readFile(dir / "progress"), text);
    }
}

TEST(RewrittenFile, RefusesAPlantedLinkWhenAskedTo) {
    TempDir dir;
    writeFile(dir / "target", "kept");
    std::filesystem::create_symlink(dir / "target", dir / "progress");
    RewrittenFile file(dir / "progress", true);
    EXPECT_FALSE(file.write("progress"));
    EXPECT_EQ(readFile(dir / "target"), "kept");
}

} // namespace
