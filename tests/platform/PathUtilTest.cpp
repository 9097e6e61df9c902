#include "PathUtil.h"

#include <gtest/gtest.h>

TEST(PathUtil, JoinNeverBuildsFromEmptyParts) {
    EXPECT_EQ(PathUtil::join("", "a.svg"), "a.svg");
    EXPECT_EQ(PathUtil::join("m", ""), "m");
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
    EXPECT_EQ(PathUtil::split("a\\b//c/"), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(PathUtil::normalize("a\\b/c"), "a/b/c");
}
