/*
 * Checks that settings written through IniFile_Write match a golden file byte for byte, and that
 * IniFile_Read gets the same values back. The reader moves forward through the file, so the tests
 * ask for sections and attributes in the order in which they stand there. Format letters state the
 * type of each value passed or fetched. Failures arrive as thrown errors, which reportedBy turns
 * into messages whose code and text are compared. The fixture owns one reader and one temp folder
 * per test, and a test that opens several texts in turn closes the reader between them.
 */
#include "FoundationTest.h"

#include "IniFile.h"
#include "TimeStamp.h"

namespace {

// Holds the reader as a member so that it is closed even when a test ends early on an error.
class IniFileTest : public FoundationTest {
protected:
    // Opens a reader on a settings file holding exactly `text`.
    void openText(const std::string& text) { IniFile_Read_open(&reader, folder.write("test.ini", text)); }
    // Closes the reader first, while the error module still has its user interface; the base class
    // then detaches it. Some tests never open the reader or have just closed it, so
    // IniFile_Read_close has to accept both states.
    void TearDown() override {
        IniFile_Read_close(&reader);
        FoundationTest::TearDown();
    }

    TempFolder folder{"inifile"};
    IniFile_Read reader;
};

// One fixed time shared by the writing and the reading test. Changing it means changing the Stamp
// line of the golden file as well.
std::time_t stamp() {
    std::time_t value = 0;
    Time_make(&value, 2024, 2, 1, 9, 5, 3);
    return value;
}

} // namespace

// Compares bytes, so spacing, quoting, section order and line ends are part of the contract. The
// reading test uses the same fixture, so a change of format must keep both in step.
TEST_F(IniFileTest, WriterProducesTheGoldenFile) {
    std::string path = folder.file("settings.ini");
    IniFile_Write writer;
    IniFile_Write_open(&writer, path);
    IniFile_Write_setSection(&writer, "main");
    IniFile_Write_putAppVersion(&writer, "Vandor", 100);
    IniFile_Write_setSection(&writer, "view");
    IniFile_Write_putAttr(&writer, "PropBox", "b", true);
    IniFile_Write_putAttr(&writer, "WindowColor", "b", false);
    // The comma in this path would split the value into two fields if the writer did not protect
    // it.
    IniFile_Write_putAttr(&writer, "ImgFolderPath", "s", std::string("/home/u/My Images, old"));
    IniFile_Write_putAttr(&writer, "LowerPath", "b", true);
    IniFile_Write_setSection(&writer, "types");
    IniFile_Write_putAttr(&writer, "Count", "i", -12);
    IniFile_Write_putAttr(&writer, "Stamp", "t", stamp());
    IniFile_Write_putAttr(&writer, "Mask", "x", 0xBEEFu);
    // A leading blank and inner quotes are both lost or misread without quoting, so this value
    // exercises the two together.
    IniFile_Write_putAttr(&writer, "Name", "s", " padded \"quoted\"");
    // One letter per value: 7 goes with i, "a,b" with s and false with b, all on one line. The
    // letters must agree with the argument types that follow.
    IniFile_Write_putAttr(&writer, "Pair", "isb", 7, "a,b", false);
    // An empty format writes the attribute name with no values.
    IniFile_Write_putAttr(&writer, "Empty", "");
    // Close before comparing, so that the finished file is what gets read.
    IniFile_Write_close(&writer);
    EXPECT_EQ(readBytes(path), readBytes(fixturePath("vandor/settings.ini")));
}

// Walks the golden file from top to bottom. The variables start with values other than the
// expected ones, so a read that stores nothing is noticed.
TEST_F(IniFileTest, ReaderReadsEveryValueTypeBack) {
    IniFile_Read_open(&reader, fixturePath("vandor/settings.ini"));
    IniFile_Read_setSection(&reader, "main");
    IniFile_Read_checkAppVersion(&reader, "Vandor", 100, 100);
    // The file holds this section as "view"; asking for "VIEW" shows that section names match
    // regardless of case.
    IniFile_Read_setSection(&reader, "VIEW");
    bool propBox = false, windowColor = true, lowerPath = false;
    std::string imgFolder;
    IniFile_Read_getAttr(&reader, "PropBox", "b", &propBox);
    IniFile_Read_getAttr(&reader, "WindowColor", "b", &windowColor);
    IniFile_Read_getAttr(&reader, "ImgFolderPath", "S", &imgFolder);
    IniFile_Read_getAttr(&reader, "LowerPath", "b", &lowerPath);
    EXPECT_TRUE(propBox);
    EXPECT_FALSE(windowColor);
    EXPECT_EQ(imgFolder, "/home/u/My Images, old");
    EXPECT_TRUE(lowerPath);

    IniFile_Read_setSection(&reader, "types");
    int count = 0;
    std::time_t time = 0;
    std::string name, text;
    int first = 0;
    bool flag = true;
    IniFile_Read_getAttr(&reader, "Count", "I", &count);
    IniFile_Read_getAttr(&reader, "Stamp", "t", &time);
    // Mask is read as plain text to move on to the Name line; the Pair read below then reuses the
    // same variable.
    IniFile_Read_getAttr(&reader, "Mask", "s", &text);
    IniFile_Read_getAttr(&reader, "Name", "s", &name);
    IniFile_Read_getAttr(&reader, "Pair", "isb", &first, &text, &flag);
    EXPECT_EQ(count, -12);
    EXPECT_EQ(time, stamp());
    EXPECT_EQ(name, " padded \"quoted\"");
    EXPECT_EQ(first, 7);
    EXPECT_EQ(text, "a,b");
    EXPECT_FALSE(flag);
    IniFile_Read_getAttr(&reader, "Empty", "");
    // The code is BadAttr, which means a line still follows Empty in the fixture. With no line
    // left the reader reports FewAttr instead, as FormatErrorsOfTheReader shows.
    Errors_Msg end = reportedBy([&] { IniFile_Read_getAttr(&reader, "After", "i", &count); });
    EXPECT_EQ(end.code, IniFile_Err_BadAttr);
}

// The text has 300 + 3 + 5000 = 5303 characters, so a fixed line buffer of a usual size would cut
// it. The comma and the quote in the middle make sure that the quoted form is long too.
TEST_F(IniFileTest, LongTextsComeBackWhole) {
    std::string path = folder.file("long.ini");
    std::string longText = std::string(300, 'p') + ", \"" + std::string(5000, 'q');
    IniFile_Write writer;
    IniFile_Write_open(&writer, path);
    IniFile_Write_setSection(&writer, "main");
    IniFile_Write_putAttr(&writer, "Text", "s", longText);
    IniFile_Write_close(&writer);
    IniFile_Read_open(&reader, path);
    IniFile_Read_setSection(&reader, "main");
    std::string back;
    IniFile_Read_getAttr(&reader, "Text", "s", &back);
    EXPECT_EQ(back, longText);
}

// The first section of the file is "main", so asking for "view" fails. The failed call must not
// use up the "[main]" line, or the calls after it could not succeed.
TEST_F(IniFileTest, SectionReadOutOfOrderIsReportedAndTheReaderStaysPut) {
    IniFile_Read_open(&reader, fixturePath("vandor/settings.ini"));
    Errors_Msg msg = reportedBy([&] { IniFile_Read_setSection(&reader, "view"); });
    EXPECT_EQ(msg.code, IniFile_NotFoundSection);
    EXPECT_EQ(msg.message(),
              "セクション名が期待したものと異なる " + fixturePath("vandor/settings.ini") + " [view]");
    IniFile_Read_setSection(&reader, "main");
    IniFile_Read_checkAppVersion(&reader, "Vandor", 100, 100);
}

// Lower-case and upper-case letters differ when a field is empty or missing: s empties the
// variable, while S leaves it as it was.
TEST_F(IniFileTest, EmptyValuesAndFieldsThatRunOut) {
    openText("[s] \nDir =\nDir = \nPair = 5\n");
    IniFile_Read_setSection(&reader, "s");
    std::string kept = "kept", emptied = "old";
    IniFile_Read_getAttr(&reader, "Dir", "S", &kept);
    IniFile_Read_getAttr(&reader, "Dir", "s", &emptied);
    EXPECT_EQ(kept, "kept");
    EXPECT_EQ(emptied, "");
    int a = 1, b = 1, c = 1;
    bool d = true;
    std::string e = "x", f = "unchanged";
    std::time_t t = 42;
    // The line has one field for seven letters. The first i takes 5; after that i stores 0, b
    // false and s an empty text, while I, S and t leave their variables alone, hence 1,
    // "unchanged" and 42.
    IniFile_Read_getAttr(&reader, "Pair", "iiIbsSt", &a, &b, &c, &d, &e, &f, &t);
    EXPECT_EQ(a, 5);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(c, 1);
    EXPECT_FALSE(d);
    EXPECT_EQ(e, "");
    EXPECT_EQ(f, "unchanged");
    EXPECT_EQ(t, 42);
}

// The three good lines differ in case, separator, indentation by a tab and a CR LF ending, yet
// each gives its bare value. "Namex" is refused because the whole name has to match, not just its
// beginning.
TEST_F(IniFileTest, AttributeNamesMatchIgnoringCaseWithBlankEqualsOrColon) {
    openText("[s] \nName: x\nNAME = y\n\tname=z\r\nNamex\n");
    IniFile_Read_setSection(&reader, "s");
    std::string value;
    for (const char* expected : {"x", "y", "z"}) {
        IniFile_Read_getAttr(&reader, "Name", "s", &value);
        EXPECT_EQ(value, expected);
    }
    Errors_Msg msg = reportedBy([&] { IniFile_Read_getAttr(&reader, "Name", "s", &value); });
    EXPECT_EQ(msg.code, IniFile_Err_BadAttr);
    EXPECT_EQ(msg.message(),
              "属性名が異なる（アプリ=Name, ファイル=Namex in " + folder.file("test.ini") + "）");
}

// Blank lines are skipped while a section is sought, so a file of blank lines ends in the same EOF
// code as an empty one. Other text, or a bracket left open, is a format error.
TEST_F(IniFileTest, FormatErrorsOfTheReader) {
    struct Case {
        std::string text;
        int code;
    } cases[] = {
        {"", FileX_Err_EOF},
        {"\n  \n", FileX_Err_EOF},
        {"garbage\n", IniFile_Err_BadFormat},
        {"[open\n", IniFile_Err_BadFormat},
    };
    for (const Case& c : cases) {
        openText(c.text);
        EXPECT_EQ(reportedBy([&] { IniFile_Read_setSection(&reader, "s"); }).code, c.code) << c.text;
        // The next round rewrites the same file and opens the same reader again, so this one is
        // closed first.
        IniFile_Read_close(&reader);
    }
    openText("[s] \n");
    IniFile_Read_setSection(&reader, "s");
    int value = 0;
    // Running out of lines while looking for an attribute has its own code, FewAttr, and not the
    // EOF code that a section search gives.
    Errors_Msg few = reportedBy([&] { IniFile_Read_getAttr(&reader, "Count", "i", &value); });
    EXPECT_EQ(few.code, IniFile_Err_FewAttr);
    EXPECT_EQ(few.message(), "属性が少ない");
}

// After X the next line is the blank one, so an attribute read meets it and reports BadAttr. A
// section search passes over it and finds "[b]".
TEST_F(IniFileTest, BlankSeparatorLineIsSkippedBySectionsButNotByAttributes) {
    openText("[a] \nX = 1\n \n[b] \nY = 2\n \n");
    IniFile_Read_setSection(&reader, "a");
    int value = 0;
    IniFile_Read_getAttr(&reader, "X", "i", &value);
    EXPECT_EQ(reportedBy([&] { IniFile_Read_getAttr(&reader, "Y", "i", &value); }).code, IniFile_Err_BadAttr);
    IniFile_Read_close(&reader);

    // Starts again from a fresh reader, so the result does not depend on where the failed read
    // left the first one.
    openText("[a] \nX = 1\n \n[b] \nY = 2\n \n");
    IniFile_Read_setSection(&reader, "a");
    IniFile_Read_getAttr(&reader, "X", "i", &value);
    IniFile_Read_setSection(&reader, "b");
    IniFile_Read_getAttr(&reader, "Y", "i", &value);
    EXPECT_EQ(value, 2);
}

// Each half changes one thing: first the application name with a fitting version, then the version
// with a fitting name. The limits are inclusive, as 100 passes for 100 to 100 in the tests above;
// 101 lies beyond 90 to 100.
TEST_F(IniFileTest, OtherApplicationOrVersionIsReported) {
    openText("[main] \nApplication = Vandor\nVersion = 100\n");
    IniFile_Read_setSection(&reader, "main");
    Errors_Msg app = reportedBy([&] { IniFile_Read_checkAppVersion(&reader, "Other", 100, 100); });
    EXPECT_EQ(app.code, IniFile_Err_OtherApp);
    EXPECT_EQ(app.message(), "アプリケーションが異なります （file:Vandor, app:Other）");
    IniFile_Read_close(&reader);

    openText("[main] \nApplication = Vandor\nVersion = 101\n");
    IniFile_Read_setSection(&reader, "main");
    Errors_Msg version = reportedBy([&] { IniFile_Read_checkAppVersion(&reader, "Vandor", 90, 100); });
    EXPECT_EQ(version.code, IniFile_Err_OtherVer);
    EXPECT_EQ(version.message(),
              "アプリが対応していない、新しいバージョンのファイルです （file:101, app:90～100）");
}

TEST_F(IniFileTest, FilesThatCannotBeOpened) {
    EXPECT_EQ(reportedBy([&] { IniFile_Read_open(&reader, folder.file("none.ini")); }).code,
              FileX_Err_CannotReadOpen);
    IniFile_Write writer;
    // The folder "none" does not exist, and the writer is expected to report that instead of
    // creating it.
    std::string path = folder.file("none/x.ini");
    Errors_Msg msg = reportedBy([&] { IniFile_Write_open(&writer, path); });
    EXPECT_EQ(msg.code, FileX_Err_CannotWriteOpen);
    EXPECT_EQ(msg.message(), "書きこみモードで open できません。" + path);
}

// A line break inside a value would start a new line in the file, so both LF and CR are refused,
// in the middle or at the end.
TEST_F(IniFileTest, AValueWithALineBreakIsRefusedAndTheFileStays) {
    std::string path = folder.file("settings.ini");
    for (const char* value : {"/home/u/a\nb", "c:\\x\r"}) {
        SCOPED_TRACE(value);
        // Gives the target known contents in each round. Opening the writer and setting a section
        // come before the refused value, so the final comparison shows that neither of them has
        // touched the file.
        folder.write("settings.ini", "[main]\nkept\n");
        IniFile_Write writer;
        IniFile_Write_open(&writer, path);
        IniFile_Write_setSection(&writer, "view");
        Errors_Msg msg =
            reportedBy([&] { IniFile_Write_putAttr(&writer, "ImgFolderPath", "s", std::string(value)); });
        EXPECT_EQ(msg.code, IniFile_Err_BadFormat);
        EXPECT_EQ(msg.message(), "値に改行があるので書けません (ImgFolderPath)");
        EXPECT_EQ(readBytes(path), "[main]\nkept\n");
    }
}
