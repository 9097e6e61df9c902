#include "workbench/PreprocessMessages.h"

#include <gtest/gtest.h>

// The prepared copy: the Define include in front, the system includes left out.
TEST(PreprocessMessages, EachLineOfTheCopyMapsToItsSourceLine) {
    const std::string source = "#include <stdio.h>\nint a;\n#include <stdlib.h>\n\nint b;\n";
    const std::string copy = "#include \"__vandor_define.h\"\nint a;\n\nint b;\n";
    EXPECT_EQ(preparedLineSources(source, copy), (std::vector<int>{0, 2, 4, 5}));
}

TEST(PreprocessMessages, LocationsAndQuotesNameTheUsersFileAndLine) {
    const std::vector<PreparedFile> files = {
        {"/m/TEMP/a.c", "/src/a.c", {0, 2, 4, 5}},
        {"/m/TEMP/a.cc", "/src/a.cc", {0, 7}},
    };
    struct Case {
        const char* log;
        const char* told;
    } cases[] = {
        {"/m/TEMP/a.c:3:2: error: #error x\n    3 | #error x\n      |  ^~~~~\n",
         "/src/a.c:4:2: error: #error x\n    4 | #error x\n      |  ^~~~~\n"},
        {"/m/TEMP/a.c: In function 'f':\n", "/src/a.c: In function 'f':\n"},
        {"/m/TEMP/a.cc:2:1: error: y\n", "/src/a.cc:7:1: error: y\n"},
        // The include the copy added is the copy's own line.
        {"In file included from /m/TEMP/a.c:1:\n/m/TEMP/__vandor_define.h:3:1: error: z\n    3 | z\n",
         "In file included from /m/TEMP/a.c:1:\n/m/TEMP/__vandor_define.h:3:1: error: z\n    3 | z\n"},
        // A quote after a line that names no location of the copy keeps its number.
        {"/m/TEMP/a.c:4:1: note: n\n/other.h:4:1: error: e\n    4 | e\n",
         "/src/a.c:5:1: note: n\n/other.h:4:1: error: e\n    4 | e\n"},
        {"/m/TEMP/a.c:99:1: error: beyond the copy\n", "/m/TEMP/a.c:99:1: error: beyond the copy\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pointAtSources(c.log, files), c.told) << c.log;
}
