// The driver's registration of the selected passes in the pass register, and a whole run's trace of
// the register and the passes on standard output.
#include "TestSupport/CurrentScratchFolder.h"
#include "TestSupport/Files.h"
#include "TestSupport/RunProgram.h"

#include "driver/OptimisationPasses.h"
#include "driver/PassSelection.h"
#include "passes/KoBaxProfilerRegister.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <unistd.h>

using namespace TestSupport;

namespace {

namespace fs = std::filesystem;

std::vector<KoProfiler*> registered(KoBaxProfilerRegister& passRegister) {
    const RWTPtrDlist<KoProfiler>& list = passRegister.profilers();
    return std::vector<KoProfiler*>(list.begin(), list.end());
}

TEST(PassRegistration, FillsTheRegisterInTheLettersOrderWithTheirTiers) {
    using OptimisationPasses::registerPasses;
    OptimisationPasses::PassSet passes;
    KoBaxProfilerRegister passRegister;
    PassSelection selection;
    selection.addLetters("wxcba");
    std::ostringstream messages;
    registerPasses(selection, passes, passRegister, messages);
    EXPECT_EQ(messages.str(), "");
    EXPECT_EQ(registered(passRegister),
              (std::vector<KoProfiler*>{passes.object(Pass::OxpProfiler), passes.object(Pass::OcsProfiler),
                                        passes.object(Pass::OerProfiler), passes.object(Pass::OiuIfProfiler),
                                        passes.object(Pass::OiuForProfiler)}));
    // The tiers are positions: the shift pass, a second-tier letter, stands among the first four.
    EXPECT_EQ(passRegister.count1(), 4);
    EXPECT_EQ(passRegister.count2(), 1);

    // The settings form's order: b, a, c; a repeated letter registers its pass again.
    PassSelection settings;
    settings.addLetters("bacc");
    registerPasses(settings, passes, passRegister, messages);
    EXPECT_EQ(
        registered(passRegister),
        (std::vector<KoProfiler*>{passes.object(Pass::OiuIfProfiler), passes.object(Pass::OiuForProfiler),
                                  passes.object(Pass::OerProfiler), passes.object(Pass::OerProfiler)}));
    EXPECT_EQ(passRegister.count1(), 2);
    EXPECT_EQ(passRegister.count2(), 2);

    registerPasses(PassSelection(), passes, passRegister, messages);
    EXPECT_TRUE(registered(passRegister).empty());
}

// kelvane -f f.c wxcba: the register's depth lines and each pass's count line on standard output, and
// the program's meaning kept.
TEST(PassRegistration, KelvaneRunsTheLettersPassesToTheirFixpoint) {
    const CurrentScratchFolder folder("kelvane-letters");
    writeFile("f.c", "int printf();\n"
                     "int main(void)\n{\n    int x;\n    unsigned char c;\n    x = 0;\n    c = 200;\n"
                     "    if (2 > 1) {\n        x = x + 1;\n    }\n"
                     "    if (x > 0) {\n        c = c / 4;\n    }\n"
                     "    if (x > 0) {\n        x = x + c;\n    }\n"
                     "    printf(\"%d %d\\n\", x, c);\n    return 0;\n}\n");
    RunResult run = runProgram({KELVANE_EXE, "-f", "f.c", "wxcba"});
    EXPECT_EQ(run.exitCode, 0);
    const std::string& out = run.out;
    EXPECT_NE(out.find("MaxDepth = 5\ncount_1(register) = 4\ncount_2(register) = 1\n"), std::string::npos)
        << out;
    EXPECT_NE(out.find("Call of ocs optimizations : 1\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Call of oer optimizations : 1\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Call of oiuIf optimizations : 1\n"), std::string::npos) << out;
    // Positions 0 to 3 form the first tier, the loop fusion at 4 the second; the last sweep ends so.
    EXPECT_NE(
        out.find(
            "CurDepth(a) = 3\nCall of oiuFor optimizations : 0\nCurDepth(b) = 4\nwhile文END\nRegistry\n"),
        std::string::npos)
        << out;
    const std::string optimised = readFile("f.cnew");
    EXPECT_EQ(optimised.find("if ((2>1))"), std::string::npos) << optimised;
    EXPECT_NE(optimised.find("(c>>2)"), std::string::npos) << optimised;

    ASSERT_EQ(runProgram({"gcc", "-w", "-o", "source", "f.c"}).exitCode, 0);
    RunResult built = runProgram({"gcc", "-w", "-x", "c", "-o", "optimised", "f.cnew"});
    ASSERT_EQ(built.exitCode, 0) << built.err << optimised;
    EXPECT_EQ(runProgram({"./optimised"}).out, runProgram({"./source"}).out);
}

} // namespace
