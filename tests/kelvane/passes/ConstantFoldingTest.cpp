// Constant folding: operators over integer constants become one constant where an if condition, an
// assignment or an operator holds them, with C's own arithmetic: int or unsigned int by the usual
// conversions, and no folding where C gives no defined value.
#include "PassFixture.h"
#include "TestSupport/Files.h"
#include "TestSupport/RunProgram.h"

#include "CaseName.h"
#include "model/KoBlock.h"
#include "model/KoFile.h"
#include "passes/KoAssignmentUnfolder.h"
#include "passes/KoOxpProfiler.h"

#include <sstream>

using namespace TestSupport;

namespace {

struct FoldCase {
    const char* source;   // statements of a body that declares int x, a
    const char* expected; // the last statement after one run
};

void PrintTo(const FoldCase& c, std::ostream* os) {
    *os << c.source;
}

class Folding : public PassFixture, public ::testing::WithParamInterface<FoldCase> {};

TEST_P(Folding, FoldsInOneRunWhatCDefines) {
    KoBlock* body = parseBody(std::string("int x; int a; int *p; ") + GetParam().source);
    ASSERT_TRUE(body);
    runOnce(KoOxpProfiler());
    std::vector<std::string> statements = texts(body);
    ASSERT_FALSE(statements.empty());
    EXPECT_EQ(statements.back(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Folding,
    ::testing::Values(
        FoldCase{"x = 3 - 5;", "(x = -2)"}, FoldCase{"x = 1 + 2 + 3;", "(x = 6)"},
        FoldCase{"x = a + (1 + 2);", "(x = (a+3))"},
        // Signed constants compare and divide as ints.
        FoldCase{"if ((0 - 1) < 1) a = 1;", "if (1) { (a = 1) ; }"},
        FoldCase{"if (-1 < 1) a = 1;", "if (1) { (a = 1) ; }"}, FoldCase{"x = -7 / 2;", "(x = -3)"},
        FoldCase{"x = -7 % 2;", "(x = -1)"}, FoldCase{"x = -1 + 2;", "(x = 1)"},
        // An unsigned operand makes the operation unsigned, and the result keeps its type.
        FoldCase{"x = 1u - 2;", "(x = 4294967295u)"}, FoldCase{"x = (0u - 1) < 1;", "(x = 0)"},
        FoldCase{"x = 0x80000000 >> 31;", "(x = 1u)"}, FoldCase{"x = 0xffffffff / 2;", "(x = 2147483647u)"},
        FoldCase{"x = !0;", "(x = 1)"}, FoldCase{"x = ~0;", "(x = -1)"},
        FoldCase{"x = ~0u;", "(x = 4294967295u)"}, FoldCase{"x = 2 && 0;", "(x = 0)"},
        FoldCase{"x = 2 || 0;", "(x = 1)"}, FoldCase{"x = 7 / 2;", "(x = 3)"},
        FoldCase{"x = 7 % 2;", "(x = 1)"}, FoldCase{"x = 1 << 30;", "(x = 1073741824)"},
        FoldCase{"x = 'a' + 1;", "(x = 98)"}, FoldCase{"x = (6 & 3) | (1 ^ 4);", "(x = 7)"},
        FoldCase{"if (1 + 2 > 2) a = 1;", "if (1) { (a = 1) ; }"},
        // No value C defines, or no type the pass can compute with: left as written.
        FoldCase{"x = a / 0;", "(x = (a/0))"}, FoldCase{"x = 7 / 0;", "(x = (7/0))"},
        FoldCase{"x = 7 % 0;", "(x = (7%0))"}, FoldCase{"x = 2147483647 + 1;", "(x = (2147483647+1))"},
        FoldCase{"x = (-2147483647 - 1) / -1;", "(x = ((-2147483647-1)/-1))"},
        FoldCase{"x = 1 << 31;", "(x = (1<<31))"}, FoldCase{"x = 1 << 33;", "(x = (1<<33))"},
        FoldCase{"x = 8 >> 35;", "(x = (8>>35))"}, FoldCase{"x = -8 >> 1;", "(x = (-8>>1))"},
        FoldCase{"x = 1 << -1;", "(x = (1<<-1))"}, FoldCase{"x = 1L + 2;", "(x = (1L+2))"},
        FoldCase{"x = 3000000000 + 1;", "(x = (3000000000+1))"},
        // Holders that keep the expression, and operands that are no integer constants.
        FoldCase{"x = -(1 + 2);", "(x = -((1+2)))"}, FoldCase{"x = 1.5 + 2;", "(x = (1.5+2))"},
        FoldCase{"while (1 + 2) x = 1;", "while((1+2)) { (x = 1) ; }"},
        FoldCase{"x = a[1 + 2];", "(x = a[(1+2)])"}),
    [](const auto& info) { return caseNameFromText(info.param.source); });

TEST_F(PassFixture, FoldingWritesItsTraceAndReportsOnlyChanges) {
    // What earlier tests of the process left (settled by the fixture) still writes its own lines in
    // front of this test's.
    EXPECT_EQ(runOnce(KoOxpProfiler()), 0);
    const std::string earlier = trace;
    KoBlock* body = parseBody("int x; x = 1 + 2;");
    EXPECT_EQ(runOnce(KoOxpProfiler()), 1);
    EXPECT_EQ(trace, earlier + " KoOxpEXPRESSION pass KoAdd &piExp \n"
                               " KoOxpReplaceVisitor pass KoAssignment & piVisited \n"
                               " KoOxpReplaceVisitor pass KoExpression * piExp \n"
                               " KoOxpReplaceVisitor pass KoExpression * piExp \n"
                               " KoOxpReplaceVisitor pass KoExpression * piExp \n");
    EXPECT_EQ(texts(body), std::vector<std::string>({"(x = 3)"}));
    EXPECT_EQ(runOnce(KoOxpProfiler()), 0);
    EXPECT_EQ(trace, earlier);
}

// A copy of an expression, as the unfolder makes one, lists its operators before their operands: it must
// still fold to one constant in one run, not one level per run.
TEST_F(PassFixture, FoldingFoldsACopiedExpressionInOneRun) {
    KoBlock* body = parseBody("int v; int w; v = 1 + (2 + 3); w = v + 4;");
    ASSERT_TRUE(body);
    ASSERT_EQ(runOnce(KoAssignmentUnfolder()), 1);
    ASSERT_EQ(texts(body).back(), "(w = ((1+(2+3))+4))");
    EXPECT_EQ(runOnce(KoOxpProfiler()), 1);
    EXPECT_EQ(texts(body), std::vector<std::string>({"(v = 6)", "(w = 10)"}));
    EXPECT_EQ(runOnce(KoOxpProfiler()), 0);
}

TEST_F(PassFixture, FoldingLeavesInitialisersReturnsAndArgumentsAlone) {
    KoBlock* body = parseBody("int a = 1 + 2; int f(int); f(1 + 2); return 1 + 2;");
    const std::string before = text(body);
    EXPECT_EQ(runOnce(KoOxpProfiler()), 0);
    EXPECT_EQ(text(body), before);
}

// Every folded value against what gcc computes for the expression as written: the value and, through
// the conversion to long long, its type.
TEST_F(PassFixture, FoldedValuesAreWhatGccComputes) {
    const std::vector<std::string> expressions = {"3 - 5",
                                                  "(0 - 1) < 1",
                                                  "-7 / 2",
                                                  "-7 % 2",
                                                  "7 % -2",
                                                  "1u - 2",
                                                  "(0u - 1) < 1",
                                                  "0x80000000 >> 31",
                                                  "0xffffffff / 2",
                                                  "0x7fffffff + 1u",
                                                  "~0",
                                                  "~0u",
                                                  "!5",
                                                  "2 && 0",
                                                  "2 || 0",
                                                  "1 << 30",
                                                  "-2147483647 - 1",
                                                  "'a' * 2",
                                                  "(3 > 2) + (2 >= 2) + (1 <= 0) + (4 != 4) + (4 == 4)",
                                                  "0xf0 & 0x3c ^ 0x0f | 0x100",
                                                  "65535u * 65537u",
                                                  "-1 + 0u",
                                                  "5 / -2",
                                                  "0x7fffffff * 1",
                                                  "46340 * 46340"};
    std::string program = "int printf(const char *, ...);\nint main(void)\n{\n    long long r;\n";
    for (const std::string& expression : expressions)
        program += "    r = " + expression + ";\n    printf(\"%lld\\n\", r);\n";
    program += "    return 0;\n}\n";
    KoFile* file = parse(program, "values.c");
    runToFixpoint(KoOxpProfiler());
    SourceText folded;
    file->printSource(folded);
    EXPECT_EQ(folded.str().find(" - "), std::string::npos) << folded.str();

    writeFile("folded.c", folded.str());
    ASSERT_EQ(runProgram({"gcc", "-w", "-o", "original", "values.c"}).exitCode, 0);
    RunResult build = runProgram({"gcc", "-w", "-o", "folded", "folded.c"});
    ASSERT_EQ(build.exitCode, 0) << build.err << folded.str();
    RunResult expected = runProgram({"./original"});
    RunResult actual = runProgram({"./folded"});
    EXPECT_EQ(actual.out, expected.out) << folded.str();
}

} // namespace
