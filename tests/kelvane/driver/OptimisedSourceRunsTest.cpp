// Programs whose optimised source once ran differently from the source or did not compile: each is
// analysed by the real program, then the source and its optimised source are compiled with gcc and must
// print the same and end with the same exit code.
#include "DriverTestSupport.h"

#include <gtest/gtest.h>

class OptimisedSourceRuns : public testing::TestWithParam<const char*> {};

TEST_P(OptimisedSourceRuns, LikeItsSource) {
    ScratchFolder folder;
    const std::string name = GetParam();
    fs::copy_file(fixture(name), folder / name);
    KelvaneRun analysis = runKelvane(folder.path(), {"-f", name, ""});
    ASSERT_EQ(analysis.exitCode, 0);
    ASSERT_TRUE(fs::exists(folder / "__vandor_return.txt")) << readFile(folder / "error_list.txt");

    RunResult source = buildAndRun(folder / name, folder.path(), "source");
    ASSERT_EQ(source.exitCode, 0) << source.err;
    RunResult optimised = buildAndRun(folder / (name + "new"), folder.path(), "optimised");
    EXPECT_EQ(optimised.exitCode, source.exitCode) << optimised.err << readFile(folder / (name + "new"));
    EXPECT_EQ(optimised.out, source.out);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, OptimisedSourceRuns, testing::Values("goto.c", "enum_member.c"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             return name.substr(0, name.find('.'));
                         });
