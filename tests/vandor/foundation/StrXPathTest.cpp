/*
 * Pins down the path functions of StrX as tables of input and expected result. Many of them edit
 * their string in place, so the loops work on a copy and keep the original for the failure text.
 * Slash and backslash both count as separators, and paths are handled as text, without any need
 * for the named files to exist. Resolving dot components comes first, since full paths built from
 * a base folder depend on the same rules.
 */
#include "FoundationTest.h"

#include "FileSystem.h"
#include "StrX.h"

namespace {

using StrXPathTest = FoundationTest;

} // namespace

// A ".." cancels the component before it, but leading ones stay, as there is nothing to cancel:
// "../x/../../y" loses x and one "..", which leaves "../../y". A ".." at the very end is kept, and
// "b.." is an ordinary name.
TEST_F(StrXPathTest, DotComponentsResolve) {
    struct Case {
        std::string path;
        std::string resolved;
    } cases[] = {
        {"/a/b/../c", "/a/c"},  {"../../x/../y", "../../y"}, {"../x/../../y", "../../y"},
        {"/a/././b", "/a/b"},   {"/a/./../b", "/b"},         {"/a\\b\\..\\c", "/a\\c"},
        {"/a/b/..", "/a/b/.."}, {"/a/b../c", "/a/b../c"},
    };
    for (const Case& c : cases) {
        std::string path = c.path;
        StrX_resolveDotDirs(path);
        EXPECT_EQ(path, c.resolved) << c.path;
    }
}

// The first component cannot be cancelled, so "a/../b" is reported just like "/../x".
TEST_F(StrXPathTest, ParentBeyondTheFirstComponentIsReported) {
    for (std::string path : {"/../x", "a/../b"}) {
        Errors_Msg msg = reportedBy([&] { StrX_resolveDotDirs(path); });
        EXPECT_EQ(msg.code, StrX_Err_NoMoreParentDir) << path;
        EXPECT_EQ(msg.message(), "親ディレクトリ指定\"..\\\"が多すぎます。");
    }
}

// The path is put behind the base and then resolved: "/m/svg" with "../img/p.png" gives
// "/m/img/p.png". Absolute paths, drive paths and URLs are left alone, and an empty path stays
// empty instead of becoming the base.
TEST_F(StrXPathTest, FullPathAgainstABaseFolder) {
    struct Case {
        std::string path;
        std::string base;
        std::string full;
    } cases[] = {
        {"../img/p.png", "/m/svg", "/m/img/p.png"},
        {"../img/p.png", "/m/svg/", "/m/img/p.png"},
        {"p.png", "/m", "/m/p.png"},
        {".", "/m/a", "/m/a/"},
        {"/abs/p.png", "/m", "/abs/p.png"},
        {"http://host/p.png", "/m", "http://host/p.png"},
        {"https://host/p.png", "/m", "https://host/p.png"},
        {"file:///p.png", "/m", "file:///p.png"},
        {"C:\\x.png", "/m", "C:\\x.png"},
        {"", "/m", ""},
    };
    for (const Case& c : cases) {
        std::string path = c.path;
        StrX_toFullPath(path, c.base);
        EXPECT_EQ(path, c.full) << c.path << " against " << c.base;
    }
    std::string link = "sub/b.svg";
    // The base here is a file, so its name is dropped first and "/m/svg" remains.
    StrX_toFullPathByFile(link, "/m/svg/main.svg");
    EXPECT_EQ(link, "/m/svg/sub/b.svg");
}

// The result has 601 + 1 + 304 = 906 characters, well beyond a 260-character path buffer.
TEST_F(StrXPathTest, FullPathsNeedNoLengthLimit) {
    std::string base = "/" + std::string(600, 'd');
    std::string path = std::string(300, 'f') + ".svg";
    StrX_toFullPath(path, base);
    EXPECT_EQ(path, base + "/" + std::string(300, 'f') + ".svg");
}

TEST_F(StrXPathTest, FullPathAgainstTheCurrentAndTheProgramFolder) {
    EXPECT_EQ(StrX_toFullPathByCurrent("x.svg"), FileSystem::currentFolder() + "/x.svg");
    // Takes the path of the program file itself; its folder, "/opt/vandor/bin", is the base for
    // the lines below.
    StrX_setProgramPath("/opt/vandor/bin/vandor");
    EXPECT_EQ(StrX_toExeFullPath("html/Lumaset.htm"), "/opt/vandor/bin/html/Lumaset.htm");
    EXPECT_EQ(StrX_toExeFullPath("../share/help.svg"), "/opt/vandor/share/help.svg");
    EXPECT_EQ(StrX_toExeFullPath("/etc/x"), "/etc/x");
    // The program path is kept between calls, so the real one is put back for later tests. The
    // checks above do not stop the test when they fail, so this line is still reached.
    StrX_setProgramPath(FileSystem::executablePath());
}

// Common leading folders are dropped and each folder left in the base becomes a "..": from "/a/b"
// to "/a/c/d.svg" that is one step up, then "c/d.svg". Whole names are compared, with case, so
// "/ab" and "/A" share nothing with "/a". A path on another drive, or a relative one against an
// absolute base, stays as it is.
TEST_F(StrXPathTest, RelativePathAgainstABaseFolder) {
    struct Case {
        std::string path;
        std::string base;
        std::string relative;
    } cases[] = {
        {"/a/c/d.svg", "/a/b", "../c/d.svg"},
        {"/a/b.svg", "/a", "b.svg"},
        {"/a/b.svg", "/a/", "b.svg"},
        {"/a/", "/a", "./"},
        {"/a", "/a/b", ".."},
        {"/a", "/a/", "."},
        {"/ab/c", "/a", "../ab/c"},
        {"/x.png", "/a/b/c", "../../../x.png"},
        {"/A/b.png", "/a", "../A/b.png"},
        {"x/y", "p/q", "../../x/y"},
        {"D:\\x.png", "C:\\a", "D:\\x.png"},
        {"C:\\a\\c\\d.svg", "C:\\a\\b", "..\\c\\d.svg"},
        {"img/p.png", "/a", "img/p.png"},
        {"", "/a", ""},
    };
    for (const Case& c : cases) {
        std::string path = c.path;
        StrX_toRelPath(path, c.base);
        EXPECT_EQ(path, c.relative) << c.path << " against " << c.base;
    }
    std::string image = "/m/img/p.png";
    StrX_toRelPathByFile(image, "/m/svg/a.svg");
    EXPECT_EQ(image, "../img/p.png");
}

// A trailing separator belongs to the last name, so "/a/" splits into "/" and "a/". A root folder
// keeps its separator, as in "C:\". The extension is the text after the last dot of the whole
// path.
TEST_F(StrXPathTest, FolderFileNameAndExtension) {
    struct Case {
        std::string path;
        std::string folder;
        std::string fileName;
        std::string ext;
    } cases[] = {
        {"/a/b.svg", "/a", "b.svg", "svg"},
        {"/a/", "/", "a/", ""},
        {"/a", "/", "a", ""},
        {"b.svg", "", "b.svg", "svg"},
        {"C:\\a\\b.svg", "C:\\a", "b.svg", "svg"},
        {"C:\\a", "C:\\", "a", ""},
        {"/d.x/name", "/d.x", "name", "x/name"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StrX_getFolder(c.path), c.folder) << c.path;
        EXPECT_EQ(StrX_getFileName(c.path), c.fileName) << c.path;
        EXPECT_EQ(StrX_getExt(c.path), c.ext) << c.path;
    }
}

// An empty extension removes the dot too, and a path without one gets a dot and the new extension.
TEST_F(StrXPathTest, ExtensionChangeAndAnchor) {
    std::string path = "/a/b.svg";
    StrX_chgExt(path, "html");
    EXPECT_EQ(path, "/a/b.html");
    StrX_chgExt(path, "");
    EXPECT_EQ(path, "/a/b");
    StrX_chgExt(path, "svg");
    EXPECT_EQ(path, "/a/b.svg");

    EXPECT_EQ(StrX_getAnchor("a.svg#top"), "top");
    // The # stands before the extension here, so it is part of the file name and starts no anchor.
    EXPECT_EQ(StrX_getAnchor("a#b.svg"), "");
    EXPECT_EQ(StrX_getAnchor("a.svg"), "");
}

TEST_F(StrXPathTest, FileUrlsAndPathKinds) {
    struct Case {
        std::string path;
        std::string url;
        bool notDriveOrUnc;
    } cases[] = {
        {"/My Docs/a.svg", "file:///My%20Docs/a.svg", false},
        {"C:\\My Docs\\a.svg", "file:///C|/My%20Docs/a.svg", false},
        {"\\\\host\\share\\a.svg", "file://host/share/a.svg", false},
        {"//host/share/a.svg", "file://host/share/a.svg", false},
        {"rel/a.svg", "file:rel/a.svg", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StrX_toFileUrl(c.path), c.url) << c.path;
        EXPECT_EQ(StrX_isNotDriveOrUncPath(c.path), c.notDriveOrUnc) << c.path;
    }
    EXPECT_TRUE(StrX_isNotDriveOrUncPath("http://host/a.svg"));
    EXPECT_EQ(StrX_getLongPath("/a/B.svg"), "/a/B.svg");
}
