// Constant-condition if removal: an if statement whose condition is an integer constant gives way to
// the branch the constant selects.
#include "PassFixture.h"

#include "CaseName.h"
#include "model/KoBlock.h"
#include "passes/KoOcsProfiler.h"

namespace {

struct ConditionCase {
    const char* source;   // statements of a body that declares int a, b, x
    const char* expected; // the body's statements after one run, printed and joined by " | "
};

void PrintTo(const ConditionCase& c, std::ostream* os) {
    *os << c.source;
}

std::string joined(const std::vector<std::string>& texts) {
    std::string all;
    for (const std::string& text : texts)
        all += (all.empty() ? "" : " | ") + text;
    return all;
}

class ConstantCondition : public PassFixture, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(ConstantCondition, KeepsTheSelectedBranchInPlace) {
    KoBlock* body = parseBody(std::string("int a; int b; int x; ") + GetParam().source);
    ASSERT_TRUE(body);
    runOnce(KoOcsProfiler());
    EXPECT_EQ(joined(texts(body)), GetParam().expected);
    // The result is a fixpoint.
    EXPECT_EQ(runOnce(KoOcsProfiler()), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConstantCondition,
    ::testing::Values(ConditionCase{"x = 0; if (1) { a = 1; } x = 2;", "(x = 0) | (a = 1) | (x = 2)"},
                      ConditionCase{"x = 0; if (0) { a = 1; } x = 2;", "(x = 0) | (x = 2)"},
                      ConditionCase{"if (0) { a = 1; } else { b = 2; }", "(b = 2)"},
                      ConditionCase{"if (2) { a = 1; } else { b = 2; }", "(a = 1)"},
                      ConditionCase{"if ('a') { a = 1; }", "(a = 1)"},
                      // A branch that declares something stays a block, so its names stay local.
                      ConditionCase{"if (1) { int t; t = 1; a = t; }", "{ int t ; (t = 1) ; (a = t) ; }"},
                      ConditionCase{"if (1) { if (0) { a = 1; } b = 2; }", "(b = 2)"},
                      // Not integer constants, or no value the pass can read: left alone.
                      ConditionCase{"if (x) { a = 1; }", "if (x) { (a = 1) ; }"},
                      ConditionCase{"if (1.0) { a = 1; }", "if (1.0) { (a = 1) ; }"},
                      ConditionCase{"if (1 + 1) { a = 1; }", "if ((1+1)) { (a = 1) ; }"},
                      ConditionCase{"if (0x100000000) { a = 1; }", "if (0x100000000) { (a = 1) ; }"}),
    [](const auto& info) { return caseNameFromText(info.param.source); });

TEST_F(PassFixture, ConstantConditionsCountEveryRemovedStatement) {
    KoBlock* body = parseBody("int a; int b; if (1) { if (0) { a = 1; } b = 2; }");
    EXPECT_EQ(runOnce(KoOcsProfiler()), 1);
    EXPECT_EQ(texts(body), std::vector<std::string>({"(b = 2)"}));
    EXPECT_NE(trace.find("Call of ocs optimizations : "), std::string::npos);
    const std::string line = trace.substr(trace.rfind("Call of ocs optimizations : "));
    EXPECT_EQ(runOnce(KoOcsProfiler()), 0);
    // The count is process-wide and did not move.
    EXPECT_EQ(trace, line);
}

// A label may be the target of a goto: the branch that holds one is not dropped.
TEST_F(PassFixture, ConstantConditionsKeepBranchesWithLabels) {
    KoBlock* body = parseBody("int a; goto skip; if (0) { skip: a = 1; } a = 2;");
    ASSERT_TRUE(body);
    const std::string before = text(body);
    runOnce(KoOcsProfiler());
    EXPECT_EQ(text(body), before);
}

} // namespace
