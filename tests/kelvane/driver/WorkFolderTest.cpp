/*
 * Checks which files of a folder are offered for analysis. One table drives the text rule alone,
 * that a quoted include among the first ten lines excludes a source, and two further tests run the
 * listing on real scratch folders.
 */
#include "driver/WorkFolder.h"
#include "DriverTestSupport.h"

#include <gtest/gtest.h>

namespace {

std::string lines(int count, const std::string& line = "int x;") {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += line + "\n";
    return text;
}

struct IncludeCase {
    const char* name;
    std::string text;
    bool excluded;
};

} // namespace

class LocalIncludes : public ::testing::TestWithParam<IncludeCase> {};

TEST_P(LocalIncludes, ExcludeOnlyNearTheTop) {
    EXPECT_EQ(WorkFolder::hasLocalIncludeAtTop(GetParam().text), GetParam().excluded);
}

// The names become part of the test names, where googletest accepts only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, LocalIncludes,
    ::testing::Values(IncludeCase{"first_line", "#include \"a.h\"\nint x;\n", true},
                      IncludeCase{"without_blank", "#include\"a.h\"\n", true},
                      IncludeCase{"system_header", "#include <a.h>\n", false},
                      IncludeCase{"indented", " #include \"a.h\"\n", false},
                      IncludeCase{"crlf", "int x;\r\n#include \"a.h\"\r\n", true},
                      IncludeCase{"line_10", lines(9) + "#include \"a.h\"\n", true},
                      IncludeCase{"line_11", lines(10) + "#include \"a.h\"\n", false},
                      // A line of more than 1023 bytes counts twice, so the include stands 11th.
                      IncludeCase{"after_long_line",
                                  std::string(1100, 'x') + "\n" + lines(8) + "#include \"a.h\"\n", false},
                      IncludeCase{"no_line_end", "#include \"a.h\"", true}, IncludeCase{"empty", "", false}),
    [](const ::testing::TestParamInfo<IncludeCase>& info) { return std::string(info.param.name); });

TEST(WorkFolder, ListsReadableSourcesByNameWithoutLocalIncludes) {
    ScratchFolder scratch;
    for (const char* name : {"a_local.c", "b_plain.c", "c_include_line10.c", "d_include_line11.c"})
        fs::copy_file(fixture(std::string("all/") + name), scratch / name);
    writeFile(scratch / "E_UPPER.C", "int e;\n");
    writeFile(scratch / "notes.txt", "int n;\n");
    // A directory with a source's name must not be listed.
    fs::create_directories(scratch / "folder.c");

    std::string folder = scratch.path().string();
    // The order is by byte value, so the upper-case E comes before b. The .C ending counts as a
    // source, and c_include_line10.c drops out where d_include_line11.c stays.
    EXPECT_EQ(WorkFolder::analysableSources(folder),
              (std::vector<std::string>{folder + "/E_UPPER.C", folder + "/b_plain.c",
                                        folder + "/d_include_line11.c"}));
}

// A missing folder gives an empty list, not an exception.
TEST(WorkFolder, MissingFolderListsNothing) {
    ScratchFolder scratch;
    EXPECT_TRUE(WorkFolder::analysableSources((scratch / "absent").string()).empty());
}
