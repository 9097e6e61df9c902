/*
 * Checks the recursive folder search by collecting its results into a list and comparing order and
 * contents. A search is initialised, advanced until it returns false and then finished; walk does
 * this for the tests. The trees are built in temp folders that vanish with the test.
 */
#include "FoundationTest.h"

#include "NestFind.h"

namespace fs = std::filesystem;

namespace {

// Also checks at each step that the full path is the search root followed directly by the relative
// path, so the root has to end with a separator even if the folder was given without one.
std::vector<std::string> walk(const std::string& folder, bool reportFolders) {
    NestFind search;
    NestFind_init(&search, folder, reportFolders);
    std::vector<std::string> paths;
    while (NestFind_next(&search)) {
        paths.push_back(NestFind_getRelPath(&search));
        EXPECT_EQ(NestFind_getPath(&search), search.root + paths.back());
    }
    NestFind_finish(&search);
    return paths;
}

} // namespace

// Files and folders are sorted together by name, and a folder is reported after its contents:
// "z/deeper" follows its file, and "z" comes last. The trailing slash in the second walk must not
// change the paths.
TEST(NestFindTest, WalksDepthFirstInNameOrder) {
    TempFolder tree("nestfind");
    tree.write("sub/x.txt", "");
    tree.write("sub/b.spi", "");
    tree.write("a.spi", "");
    tree.write("z/deeper/c.txt", "");
    fs::create_directory(tree.file("empty"));

    EXPECT_EQ(walk(tree.path().string(), false),
              (std::vector<std::string>{"a.spi", "sub/b.spi", "sub/x.txt", "z/deeper/c.txt"}));
    EXPECT_EQ(walk(tree.path().string() + "/", true),
              (std::vector<std::string>{"a.spi", "empty", "sub/b.spi", "sub/x.txt", "sub", "z/deeper/c.txt",
                                        "z/deeper", "z"}));
}

TEST(NestFindTest, EmptyAndMissingFoldersHaveNoEntries) {
    TempFolder empty("nestfind-empty");
    EXPECT_TRUE(walk(empty.path().string(), true).empty());
    EXPECT_TRUE(walk(empty.file("missing"), false).empty());
}

// The link points back to the root of the tree, so following it would never end. It is reported
// like a file, even though folders are not asked for.
TEST(NestFindTest, LinkedFoldersAreNotEnteredSoALoopEnds) {
    TempFolder tree("nestfind-loop");
    tree.write("sub/a.txt", "");
    fs::create_directory_symlink(tree.path(), tree.file("sub/loop"));
    EXPECT_EQ(walk(tree.path().string(), false), (std::vector<std::string>{"sub/a.txt", "sub/loop"}));
}

TEST(NestFindTest, DeepTreesHaveNoNestingLimit) {
    TempFolder tree("nestfind-deep");
    std::string relative;
    for (int i = 0; i < 60; ++i)
        relative += "d/";
    tree.write(relative + "leaf.txt", "");
    EXPECT_EQ(walk(tree.path().string(), false), (std::vector<std::string>{relative + "leaf.txt"}));
}
