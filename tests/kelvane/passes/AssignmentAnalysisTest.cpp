// The small questions the assignment passes ask of one statement: what it writes, what it reads, whether
// it is a simple assignment, whether it calls, whether it leaves the straight path; and what a block may
// change behind a variable's back, however often it writes the same local.
#include "AssignmentPassFixture.h"

#include "CaseName.h"
#include "expressions/KoAssignment.h"
#include "model/KoBlock.h"
#include "model/KoDefVar.h"
#include "model/KoExprInstr.h"
#include "passes/KoAssignmentSafety.h"
#include "passes/KoExactComparator.h"
#include "passes/KoFunctionCallChecker.h"
#include "passes/KoJumpDetector.h"
#include "passes/KoNCChangedVarCollector.h"
#include "passes/KoNCUsedVarCollector.h"
#include "passes/KoSimpleAssignmentChecker.h"

#include <algorithm>
#include <vector>

namespace {

// The comparators have no state: one of each serves every test here.
const KoComparator plainComparator;
const KoExactComparator exactComparator;

const char* const locals = "int a[4]; int b[4]; int i; int j; int n; int x; int y; int z; struct pair s; "
                           "struct pair t;";

struct AnalysisCase {
    const char* statement;
    const char* written; // C texts, in the order found
    const char* read;
    bool simple; // of the statement's first assignment, when it has one
    bool call;
    bool jump;
};

const AnalysisCase analysisCases[] = {
    {"x = y + 1;", "x", "y", true, false, true},
    {"a[i] = y;", "a[i]", "y a i", true, false, true},
    {"x = (y = 1) + 2;", "y x", "y", false, false, false},
    {"x = y++;", "y x", "y", true, false, true},
    {"w(x = 1);", "", "x", false, true, false},
    {"while (i++ < n) { }", "", "i n", false, false, true},
    {"x = (int) w(y);", "x", "y", true, true, true},
    {"x = sizeof(y);", "x", "y", false, false, false},
    {"s.f = t.g;", "(s).f", "(t).g t s", true, false, true},
    {"switch (i) { case 1: y = 2; break; }", "y", "i", false, false, true},
    {"if (i > 0) { z = 1; }", "z", "i", false, false, true},
    {"y;", "", "y", false, false, false},
};

class AssignmentAnalysisTest : public AssignmentPassFixture,
                               public ::testing::WithParamInterface<AnalysisCase> {};

std::string texts(const KoCallSet& set) {
    std::string out;
    for (KoCall* reference : set.calls())
        out += (out.empty() ? "" : " ") + AssignmentPassFixture::printed(reference);
    return out;
}

KoAssignment* firstAssignment(KoInstruction* statement) {
    KoExpression* expression = AssignmentPassFixture::expressionOf(statement);
    return expression && isKind<KoAssignment>(expression) ? static_cast<KoAssignment*>(expression) : nullptr;
}

TEST_P(AssignmentAnalysisTest, AnswersForOneStatement) {
    const AnalysisCase& c = GetParam();
    KoBlock* body = parseBody(locals, c.statement);
    ASSERT_TRUE(body);
    ASSERT_EQ(body->instructions().entries(), 1u);
    KoInstruction* statement = body->instructions().first();

    KoNCChangedVarCollector written(&exactComparator);
    written.walk(statement);
    EXPECT_EQ(texts(written), c.written);
    KoNCUsedVarCollector read(&exactComparator);
    read.walk(statement);
    EXPECT_EQ(texts(read), c.read);

    KoJumpDetector jumps(&plainComparator);
    jumps.walk(statement);
    EXPECT_EQ(jumps.jumpFound(), c.jump);

    KoFunctionCallChecker calls;
    statement->accept(calls);
    EXPECT_EQ(calls.callFound(), c.call);

    if (KoAssignment* assignment = firstAssignment(statement)) {
        KoSimpleAssignmentChecker simple;
        simple.walk(assignment);
        EXPECT_EQ(simple.result(), c.simple);
    }
}

INSTANTIATE_TEST_SUITE_P(Statements, AssignmentAnalysisTest, ::testing::ValuesIn(analysisCases),
                         [](const auto& info) { return caseNameFromText(info.param.statement); });

struct EffectsCase {
    const char* block;
    const char* written; // the names of the variables written, sorted
    bool writesMemory;
    bool calls;
};

// A block that writes one local many times is checked once for that local; a later write of another
// kind must still count as a write of memory.
const EffectsCase effectsCases[] = {
    {"{ x = 1; x = x + 1; x = x * 2; }", "x", false, false},
    {"{ x = 1; x = 2; a[i] = 3; }", "a x", true, false},
    {"{ a[i] = 1; x = 2; x = 3; }", "a x", true, false},
    {"{ x = 1; x++; g = 2; }", "g x", true, false},
    {"{ y = 1; y = 2; s.f = 3; y = 4; }", "s y", true, false},
    {"{ x = 1; x = 2; p[0] = 3; }", "p x", true, false},
    {"{ s = t; s = t; s.f = 1; }", "s", true, false},
    {"{ n = 1; n = 2; v(&n); n = 3; }", "n", true, true},
    {"{ z = 1; z = 2; k = z; k = h(); }", "k z", false, true},
};

class BlockEffectsTest : public AssignmentPassFixture, public ::testing::WithParamInterface<EffectsCase> {};

TEST_P(BlockEffectsTest, AnswerWhatTheBlockMayChange) {
    const EffectsCase& c = GetParam();
    KoBlock* body = parseBody(locals, c.block);
    ASSERT_TRUE(body);
    ASSERT_EQ(body->instructions().entries(), 1u);
    KoAssignmentSafety::Effects effects = KoAssignmentSafety::effectsOf(body->instructions().first());
    std::vector<std::string> names;
    for (KoDefVar* variable : effects.written)
        names.push_back(variable->identifier().str());
    std::sort(names.begin(), names.end());
    std::string written;
    for (const std::string& name : names)
        written += (written.empty() ? "" : " ") + name;
    EXPECT_EQ(written, c.written);
    EXPECT_EQ(effects.writesMemory, c.writesMemory);
    EXPECT_EQ(effects.calls, c.calls);
    EXPECT_FALSE(effects.barrier);
}

INSTANTIATE_TEST_SUITE_P(Blocks, BlockEffectsTest, ::testing::ValuesIn(effectsCases),
                         [](const auto& info) { return caseNameFromText(info.param.block); });

} // namespace
