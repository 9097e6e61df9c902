/*
 * Runs the file helpers on real files in two temporary folders: folder holds what a test works on,
 * and TMPDIR points to tmp, so that leftover temporary files can be found. Expected failures are
 * caught by reportedBy, which yields the code and text to compare. UTF-8 output goes in three
 * steps: a begin call hands out a temporary name, the caller fills and closes that file, and an
 * end call puts its content in the target and removes it.
 */
#include "FoundationTest.h"

#include "CodePage.h"
#include "FileSystem.h"
#include "FileX.h"

#include <cstdlib>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

class FileXTest : public FoundationTest {
protected:
    void SetUp() override {
        FoundationTest::SetUp();
        // The value is copied at once, because the setenv below may invalidate the pointer from
        // getenv.
        if (const char* old = std::getenv("TMPDIR"))
            oldTmp_ = old;
        ::setenv("TMPDIR", tmp.path().c_str(), 1);
    }
    void TearDown() override {
        // A variable that was not set before is removed again instead of being left empty; the
        // optional keeps the two cases apart.
        if (oldTmp_)
            ::setenv("TMPDIR", oldTmp_->c_str(), 1);
        else
            ::unsetenv("TMPDIR");
        FoundationTest::TearDown();
    }

    TempFolder folder{"filex"};
    TempFolder tmp{"filex-tmp"};

private:
    std::optional<std::string> oldTmp_;
};

unsigned permissionsOf(const std::string& path) {
    struct stat status {};
    ::stat(path.c_str(), &status);
    // Keeps the nine read, write and execute bits and drops the file type.
    return status.st_mode & 0777;
}

// Japanese text with CR LF line ends, long enough that a multibyte character straddles every
// 3,999-byte boundary.
std::string japaneseLines() {
    // The 400 lines take 32 bytes each plus one to three digits, 13,890 bytes in all, so the text
    // crosses three of those boundaries.
    std::string text;
    for (int i = 0; i < 400; ++i)
        text += "行" + std::to_string(i) + "：日本語のテキスト\r\n";
    return text;
}

} // namespace

TEST_F(FileXTest, OpeningAMissingFileForReadingNamesTheCurrentFolder) {
    std::string path = folder.file("missing.svg");
    Errors_Msg msg = reportedBy([&] { FileX_open(path, "r"); });
    EXPECT_EQ(msg.code, FileX_Err_CannotReadOpen);
    EXPECT_EQ(msg.file, "filex");
    EXPECT_EQ(msg.message(),
              "ファイル \"" + path + "\" が見つかりません\nカレント＝" + FileSystem::currentFolder());
}

TEST_F(FileXTest, OpeningForWritingTellsAMissingFolderFromAnUnwritableFile) {
    // Both failures carry the same code, so only the message tells whether the folder is missing
    // or the target itself cannot be written.
    std::string inMissingFolder = folder.file("no/such/a.svg");
    Errors_Msg missing = reportedBy([&] { FileX_open(inMissingFolder, "w"); });
    EXPECT_EQ(missing.code, FileX_Err_CannotWriteOpen);
    EXPECT_EQ(missing.message(),
              "ファイルを格納するフォルダが無いので、ファイル \"" + inMissingFolder + "\" が書きこめません");

    fs::create_directory(folder.file("dir"));
    // The parent folder exists here, but a folder cannot be opened for writing, which leads to the
    // second message.
    Errors_Msg isFolder = reportedBy([&] { FileX_open(folder.file("dir"), "wt"); });
    EXPECT_EQ(isFolder.code, FileX_Err_CannotWriteOpen);
    EXPECT_EQ(isFolder.message(), "ファイル \"" + folder.file("dir") +
                                      "\" が書きこめません(読み込み専用属性が付いているか、フォルダです）");

    std::FILE* file = FileX_open(folder.file("ok.txt"), "w");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
}

TEST_F(FileXTest, ExistenceOfFilesFoldersAndDotPaths) {
    folder.write("f.svg", "x");
    fs::create_directory(folder.file("sub"));
    // A ".." is followed only where it has a real folder to leave: "sub/.." works, while
    // "f.svg/.." starts from a file and "/../x.svg" climbs above the root.
    struct Case {
        std::string path;
        bool exists;
    } cases[] = {
        {folder.file("f.svg"), true},
        {folder.file("sub"), true},
        {folder.file("g.svg"), false},
        {folder.file("sub/../f.svg"), true},
        {folder.file("f.svg/.."), false},
        {"/../x.svg", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileX_exists(c.path), c.exists) << c.path;
    // The unresolvable ".." was caught inside: nothing shown, nothing pending.
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(Errors_getMsg().code, 0);
}

TEST_F(FileXTest, FolderTest) {
    folder.write("f.svg", "x");
    // A trailing slash does not matter, and the root is also accepted with a backslash after it.
    // Missing paths count as no folder and raise no error.
    struct Case {
        std::string path;
        bool isFolder;
    } cases[] = {
        {"/", true},
        {"/\\", true},
        {folder.path().string(), true},
        {folder.path().string() + "/", true},
        {folder.file("f.svg"), false},
        {folder.file("none"), false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileX_isFolder(c.path), c.isFolder) << c.path;
}

TEST_F(FileXTest, TemporaryNamesAreNewPrivateFilesInTheTempFolder) {
    // The call also creates the file, which reserves the name. That is why the second name differs
    // and why existence and mode can be checked below.
    std::string first = FileX_makeTempName("unitmp");
    std::string second = FileX_makeTempName("unitmp");
    EXPECT_NE(first, second);
    for (const std::string& name : {first, second}) {
        EXPECT_EQ(fs::path(name).parent_path(), tmp.path());
        EXPECT_EQ(fs::path(name).filename().string().rfind("unitmp", 0), 0u);
        EXPECT_TRUE(fs::exists(name));
        EXPECT_EQ(permissionsOf(name), 0600u);
    }
}

TEST_F(FileXTest, UniqueNamesCountUpFromOne) {
    std::string base = folder.path().string();
    EXPECT_EQ(FileX_makeUniqueName(base, "p", "htm"), base + "/p1.htm");
    // With p1.htm taken, the next call moves on to 2. The slash at the end of the folder must not
    // be doubled in the result.
    folder.write("p1.htm", "");
    EXPECT_EQ(FileX_makeUniqueName(base + "/", "p", "htm"), base + "/p2.htm");
    // An empty or missing folder falls back to the temporary one. Both calls give p1 because only
    // a name is made and no file is created.
    EXPECT_EQ(FileX_makeUniqueName("", "p", "htm"), tmp.file("p1.htm"));
    EXPECT_EQ(FileX_makeUniqueName(folder.file("none"), "p", "htm"), tmp.file("p1.htm"));
}

TEST_F(FileXTest, ReadOnlyAttribute) {
    std::string path = folder.write("a.txt", "x");
    fs::permissions(path, fs::perms(0664));
    FileX_setReadOnly(path, true);
    EXPECT_EQ(permissionsOf(path), 0444u);
    FileX_setReadOnly(path, false);
    // Clearing the attribute gives write permission back to the owner only, so the original 0664
    // does not return.
    EXPECT_EQ(permissionsOf(path), 0644u);
    Errors_Msg msg = reportedBy([&] { FileX_setReadOnly(folder.file("none"), true); });
    EXPECT_EQ(msg.code, Errors_Unofficial);
    EXPECT_EQ(msg.message(), "error");
}

TEST_F(FileXTest, JapaneseTextConvertsToShiftJisAndBackToTheSameBytes) {
    std::string original = japaneseLines();
    ASSERT_GT(original.size(), 8000u);
    std::string utf8 = folder.write("utf8.txt", original);
    std::string sjis = folder.file("sjis.txt");
    std::string back = folder.file("back.txt");
    FileX_copyConverted(sjis, utf8, "UTF-8", "CP932");
    // Converting the whole text in one go gives the expected bytes, so a character lost or damaged
    // at a boundary would show up as a difference.
    EXPECT_EQ(readBytes(sjis), CodePage::convert(original, "UTF-8", "CP932"));
    FileX_copyConverted(back, sjis, "CP932", "UTF-8");
    EXPECT_EQ(readBytes(back), original);
}

TEST_F(FileXTest, FailedConversionIsReportedAndLeavesTheTargetAsItWas) {
    // The bytes FF and FE cannot occur in UTF-8. A good line stands in front of them, so writing
    // straight to the target would already have replaced its content when the error is found.
    std::string src = folder.write("bad.txt", "ok\n\xff\xfe broken\n");
    std::string dst = folder.write("dst.txt", "previous content");
    Errors_Msg msg = reportedBy([&] { FileX_copyConverted(dst, src, "UTF-8", "CP932"); });
    EXPECT_EQ(msg.code, FileX_Err_CannotConvert);
    EXPECT_EQ(readBytes(dst), "previous content");

    // This is valid UTF-8, but CP932 has no such character, so here the failure comes from the
    // target encoding.
    std::string emoji = folder.write("emoji.txt", "\xF0\x9F\x98\x80\n");
    EXPECT_EQ(reportedBy([&] { FileX_copyConverted(dst, emoji, "UTF-8", "CP932"); }).code,
              FileX_Err_CannotConvert);
    EXPECT_EQ(readBytes(dst), "previous content");
}

TEST_F(FileXTest, Utf8OutputReplacesTheTargetAndRemovesItsTemporaryFile) {
    std::string target = folder.write("drawing.svg", "old drawing");
    FileX_TempOut out;
    // The target still holds the old drawing after this call; it is replaced only by
    // FileX_endUtf8Out.
    std::string temp = FileX_beginUtf8Out(&out, target);
    EXPECT_EQ(fs::path(temp).parent_path(), tmp.path());
    EXPECT_EQ(permissionsOf(temp), 0600u);
    std::FILE* file = FileX_open(temp, "wt");
    std::fputs("<svg>日本</svg>\n", file);
    // Closing flushes the buffered text, which has to be in the file before the end call takes it
    // over.
    std::fclose(file);
    FileX_endUtf8Out(&out);
    EXPECT_EQ(readBytes(target), "<svg>日本</svg>\n");
    EXPECT_FALSE(fs::exists(temp));
    EXPECT_TRUE(fs::is_empty(tmp.path()));
}

TEST_F(FileXTest, Utf8OutputIntoAMissingFolderIsReportedWithoutLeavingATemporaryFile) {
    FileX_TempOut out;
    // The missing folder goes unnoticed here and is reported by the end call, which has to remove
    // the temporary file even though it fails.
    std::string temp = FileX_beginUtf8Out(&out, folder.file("gone/drawing.svg"));
    Errors_Msg msg = reportedBy([&] { FileX_endUtf8Out(&out); });
    EXPECT_EQ(msg.code, FileX_Err_CannotWriteOpen);
    EXPECT_FALSE(fs::exists(temp));
}

TEST_F(FileXTest, AnsiTemporaryCopyOfAUtf8File) {
    std::string source = folder.write("d.svg", "<text>日本</text>\r\n");
    std::string temp = FileX_makeAnsiTempOfUtf8(source);
    EXPECT_EQ(fs::path(temp).filename().string().rfind("unitmp", 0), 0u);
    EXPECT_EQ(permissionsOf(temp), 0600u);
    EXPECT_EQ(readBytes(temp), *CodePage::utf8ToAnsi("<text>日本</text>\r\n"));
    FileX_removeTemp(temp);
    EXPECT_FALSE(fs::exists(temp));
    // An empty name is accepted and does nothing, so a caller need not check whether a temporary
    // file was made.
    FileX_removeTemp("");

    // A source that cannot be read must not leave a temporary file behind, which the check of the
    // empty folder below confirms.
    EXPECT_EQ(reportedBy([&] { FileX_makeAnsiTempOfUtf8(folder.file("none.svg")); }).code,
              FileX_Err_CannotReadOpen);
    EXPECT_TRUE(fs::is_empty(tmp.path()));
}

TEST_F(FileXTest, StringConversions) {
    // Empty input gives no value instead of an empty string, so a caller has to test the result
    // before using it.
    EXPECT_EQ(FileX_utf8ToAnsi(""), std::nullopt);
    EXPECT_EQ(FileX_ansiToUtf8(""), std::nullopt);
    EXPECT_EQ(FileX_utf8ToAnsi("abc"), "abc");
    EXPECT_EQ(FileX_ansiToUtf8("abc"), "abc");
}
