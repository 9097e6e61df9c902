/*
 * Checks the path helpers mostly as operations on text, where slash and backslash both separate
 * parts and no file has to exist. Empty parts may turn neither into extra separators when joining
 * nor into entries when splitting. The last test builds a real folder tree instead, because there
 * the answer depends on where links and dot-dot steps lead.
 */
#include "PathUtil.h"
#include "TestSupport/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(PathUtil, JoinNeverBuildsFromEmptyParts) {
    EXPECT_EQ(PathUtil::join("", "a.svg"), "a.svg");
    EXPECT_EQ(PathUtil::join("m", ""), "m");
    // The slash ending one part and the slash starting the next collapse into a single separator.
    EXPECT_EQ(PathUtil::join("m/", "/SVG"), "m/SVG");
    EXPECT_EQ(PathUtil::join({"", "models", "", "engine", "SVG"}), "models/engine/SVG");
}

TEST(PathUtil, SplitsOnBothSeparators) {
    struct Case {
        const char* path;
        const char* name;
        const char* stem;
        const char* extension;
        const char* parent;
    } cases[] = {
        {"dir/sub/a.c", "a.c", "a", ".c", "dir/sub"},
        {"C:\\work\\b.tar.gz", "b.tar.gz", "b.tar", ".gz", "C:\\work"},
        {"plain", "plain", "plain", "", ""},
        {".hidden", ".hidden", ".hidden", "", ""},
        {"/top", "top", "top", "", "/"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PathUtil::fileName(c.path), c.name) << c.path;
        EXPECT_EQ(PathUtil::stem(c.path), c.stem) << c.path;
        EXPECT_EQ(PathUtil::extension(c.path), c.extension) << c.path;
        EXPECT_EQ(PathUtil::parent(c.path), c.parent) << c.path;
    }
    // The doubled slash and the trailing one add no empty entries, so three names come back.
    EXPECT_EQ(PathUtil::split("a\\b//c/"), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(PathUtil::normalize("a\\b/c"), "a/b/c");
}

TEST(PathUtil, TellsAPathInsideAFolderAfterResolvingIt) {
    TestSupport::ScratchFolder scratch("path-inside");
    const std::string model = (scratch.path() / "models" / "pump").string();
    std::filesystem::create_directories(model + "/WORK/sub");
    std::filesystem::create_directories(scratch.path() / "src");
    // The link stands outside the model folder, so "linked/sub" counts as inside only once it is
    // resolved to WORK/sub.
    std::filesystem::create_directory_symlink(model + "/WORK", scratch.path() / "linked");
    const struct Case {
        std::string path;
        bool inside;
    } cases[] = {
        {model + "/WORK", true},
        {model + "/WORK/", true},
        {model + "/WORK/sub", true},
        {model + "/WORK/not-yet-made", true},
        {model + "/SVG/../WORK/sub", true},
        {(scratch.path() / "linked" / "sub").string(), true},
        {model + "/WORKS", false},
        {model, false},
        {(scratch.path() / "src").string(), false},
    };
    // WORKS begins with the same text as WORK, so comparing bare prefixes would wrongly accept it.
    for (const Case& c : cases)
        EXPECT_EQ(PathUtil::isSameOrInside(c.path, model + "/WORK"), c.inside) << c.path;
}
