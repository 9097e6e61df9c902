/*
 * Checks the text format of the define header in both directions, the replacement of system
 * includes by an include of that header, and saving it. The file is a fixed guard around
 * tab-separated rows: a macro row gives name and value, a typedef row gives type and new name.
 * Reading and text building are tested on strings and small files, while the failed save runs in a
 * child process under a file size limit.
 */
#include "workbench/DefineHeader.h"

#include "WorkbenchTestSupport.h"

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

TEST(DefineHeader, ReadsMacroAndTypeRows) {
    ScratchFolder folder;
    // Line ends are CR LF here; the values checked below must come out without the CR.
    writeFile(folder / "h", "#ifndef __VANDOR_DEFINE_H\r\n#define __VANDOR_DEFINE_H\r\n#define\tN\t10\r\n"
                            "#define\tFLAG\r\ntypedef\tunsigned int\tUINT;\r\n#endif\r\n");
    std::vector<DefineRow> macros, types;
    ASSERT_TRUE(readDefineHeader(folder / "h", macros, types));
    ASSERT_EQ(macros.size(), 2u);
    EXPECT_EQ(macros[0].first, "N");
    EXPECT_EQ(macros[0].second, "10");
    EXPECT_EQ(macros[1].first, "FLAG");
    // A macro without a value is a valid row with an empty second part.
    EXPECT_EQ(macros[1].second, "");
    ASSERT_EQ(types.size(), 1u);
    // Tabs separate the parts, so a type name may contain spaces. The closing semicolon is not
    // part of the new name.
    EXPECT_EQ(types[0].first, "unsigned int");
    EXPECT_EQ(types[0].second, "UINT");
}

TEST(DefineHeader, MalformedOrMissingGivesNoRows) {
    ScratchFolder folder;
    // The guard's first line has another name, so the row behind it must not be read.
    writeFile(folder / "bad", "#ifndef OTHER\n#define __VANDOR_DEFINE_H\n#define\tN\t1\n#endif\n");
    // The guard is opened but no #endif follows.
    writeFile(folder / "short", "#ifndef __VANDOR_DEFINE_H\n#define __VANDOR_DEFINE_H");
    std::vector<DefineRow> macros, types;
    EXPECT_FALSE(readDefineHeader(folder / "bad", macros, types));
    EXPECT_FALSE(readDefineHeader(folder / "short", macros, types));
    EXPECT_FALSE(readDefineHeader(folder / "missing", macros, types));
    EXPECT_TRUE(macros.empty());
    // The smallest valid header: it has no rows and no line end behind #endif, and still reads as
    // a success.
    writeFile(folder / "empty", emptyDefineHeaderText());
    EXPECT_TRUE(readDefineHeader(folder / "empty", macros, types));
    EXPECT_TRUE(macros.empty() && types.empty());
}

TEST(DefineHeader, WritingStopsAtTheFirstEmptyRow) {
    // B has no value but counts as a row. The empty row ends the macros, so C is left out; "int"
    // without a new name ends the types, so "long" is left out.
    DefineHeaderText header = defineHeaderText({{"A", "1"}, {"B", ""}, {"", ""}, {"C", "3"}},
                                               {{"unsigned char", "BYTE"}, {"int", ""}, {"long", "L"}});
    EXPECT_EQ(header.text, "#ifndef __VANDOR_DEFINE_H\n#define __VANDOR_DEFINE_H\n#define\tA\t1\n#define\tB\n"
                           "typedef\tunsigned char\tBYTE;\n#endif\n");
    EXPECT_TRUE(header.incompleteRow);
    // Wholly empty rows at the end, as an unfilled grid gives them, do not count as incomplete.
    EXPECT_FALSE(defineHeaderText({{"A", ""}, {"", ""}}, {{"", ""}}).incompleteRow);
    EXPECT_EQ(emptyDefineHeaderText(), "#ifndef __VANDOR_DEFINE_H\n#define __VANDOR_DEFINE_H\n#endif");
}

TEST(DefineHeader, IncludeInserterDropsOnlySystemIncludes) {
    // Blanks and tabs before and after the "#" are accepted, and the whole line goes. Quoted
    // includes and the macro named include_x stay, and the new include becomes the first line.
    EXPECT_EQ(insertDefineIncludeText("  #  include <stdio.h>\n#include \"calc.h\"\n#define include_x 1\n"
                                      "\t#include\t<sys/types.h>\nint x;"),
              "#include \"__vandor_define.h\"\n#include \"calc.h\"\n#define include_x 1\nint x;");
    ScratchFolder folder;
    EXPECT_FALSE(insertDefineInclude(folder / "missing.c", folder / "out.c"));
    EXPECT_FALSE(fileExists(folder / "out.c"));
}

// A save on a full disk (here: a file size limit) fails and leaves the old header whole.
TEST(DefineHeader, AFailedSaveLeavesTheOldHeader) {
    ScratchFolder folder;
    const std::string header = folder / "TEMP/__vandor_define.h";
    const std::string old = "#ifndef __VANDOR_DEFINE_H\r\n#define __VANDOR_DEFINE_H\r\n#define USER_LIMIT 42\r\n#endif";
    writeFile(header, old);
    // 200 rows of 19 bytes make 3800 bytes, far over the limit of 64 set below.
    const std::string text =
        defineHeaderText(std::vector<DefineRow>(200, DefineRow{"NAME", "VALUE"}), {}).text;
    // The limit cannot be raised again without privileges, so it is set in a child and the test
    // process stays unlimited.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default this signal ends the process; ignored, it lets the write fail with an error
        // that writeDefineHeader can report.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{64, 64};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::_exit(writeDefineHeader(header, text) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Exit status 1 means that the save returned false. A child ended by a signal would fail the
    // first half.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
    EXPECT_EQ(readFile(header), old);
    // One entry in the folder: the header itself, with no half-written file beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / "TEMP"),
                            std::filesystem::directory_iterator()),
              1);
}
