// The constant area of the first assignment of a function body: which statements follow it while the
// assigned value holds, and how the scan ended.
#include "AssignmentPassFixture.h"

#include "CaseName.h"
#include "TestProgram.h"
#include "expressions/KoAssignment.h"
#include "model/KoBlock.h"
#include "model/KoFor.h"
#include "model/KoIfThen.h"
#include "model/KoUnkown.h"
#include "passes/KoNCConstantAreaGetter.h"

namespace {

const char* const locals = "int a[4]; int i; int n; int x; int y; int z; int k2;";

enum class End { Clean, Jump, BlockEnd };

struct AreaCase {
    const char* statements; // the first statement is the assignment followed
    bool withValue;         // follow the assigned value too, as the unfolding does
    const char* area;       // printed statements, separated by " | "
    End end;
};

const AreaCase areaCases[] = {
    {"x = 1; y = 2; x = 3;", false, "(y = 2) | (x = 3)", End::Clean},
    {"x = 1; y = x;", false, "(y = x)", End::BlockEnd},
    {"x = 1; return x;", false, "return(x)", End::Jump},
    {"x = 1; w(x);", false, "(w(x))", End::Jump},
    {"x = 1; y = w(x);", false, "(y = w(x))", End::BlockEnd},
    {"a[i] = 1; i = 2;", false, "(i = 2)", End::Jump},
    {"x = 1; x = x + 1;", false, "(x = (x+1))", End::Jump},
    {"x = 1; if (k) { return; } y = x;", false, "if (k) { return ; }", End::Jump},
    {"x = 1; { y = 2; } z = x;", false, "{ (y = 2) ; } | (z = x)", End::BlockEnd},
    {"x = 1; switch (k) { case 1: y = 2; break; }", false, "switch(k) { case 1: { (y = 2) ; break ; } }",
     End::Jump},
    // A branch that assigns the target again ends the area: after the if, x may hold either value.
    {"x = 1; if (k) { x = 2; } y = x;", false, "if (k) { (x = 2) ; }", End::Jump},
    {"x = 1; if (k) { y = 2; } else { z = 3; } y = x;", false,
     "if (k) { (y = 2) ; } else{ (z = 3) ; } | (y = x)", End::BlockEnd},
    // A loop is entered only when nothing in it changes the target or what its value reads.
    {"x = n; while (k) { y = x; n = y + 1; }", true, "while(k) { (y = x) ; (n = (y+1)) ; }", End::Jump},
    {"x = n; for (i = 0; i < 3; i++) { y = x; }", true, "for((i = 0); (i<3); (((i))++)) { (y = x) ; }",
     End::BlockEnd},
    {"x = n; n = 2; y = x;", true, "(n = 2)", End::Jump},
    {"x = n; n = 2; y = x;", false, "(n = 2) | (y = x)", End::BlockEnd},
    // A value that reads memory is not carried past a call or a write through memory.
    {"x = p[0]; y = h(); z = x;", true, "(y = h())", End::Jump},
    {"x = p[0]; q[0] = 5; z = x;", true, "(q[0] = 5)", End::Jump},
    {"x = g; w(1); z = x;", true, "(w(1))", End::Jump},
    {"x = n; y = h(); z = x;", true, "(y = h()) | (z = x)", End::BlockEnd},
};

class ConstantAreaTest : public AssignmentPassFixture, public ::testing::WithParamInterface<AreaCase> {};

TEST_P(ConstantAreaTest, FollowsTheFirstAssignment) {
    const AreaCase& c = GetParam();
    KoBlock* body = parseBody(locals, c.statements);
    ASSERT_TRUE(body);
    KoInstruction* first = body->instructions().first();
    auto* assignment = static_cast<KoAssignment*>(expressionOf(first));
    ASSERT_TRUE(assignment && isKind<KoAssignment>(assignment));

    KoNCConstantAreaGetter getter(assignment->left(), c.withValue ? assignment->right() : nullptr);
    ASSERT_TRUE(getter.scanForward(body, first));
    std::string area;
    for (KoInstruction* statement : getter.area())
        area += (area.empty() ? "" : " | ") + printed(statement);
    EXPECT_EQ(area, c.area);
    EXPECT_EQ(getter.jumped(), c.end == End::Jump ? 1 : 0);
    EXPECT_EQ(getter.cleanStop(), c.end == End::Clean);
    EXPECT_EQ(getter.reachedScopeEnd(), c.end == End::BlockEnd);
}

INSTANTIATE_TEST_SUITE_P(Scans, ConstantAreaTest, ::testing::ValuesIn(areaCases), [](const auto& info) {
    return caseNameFromText(std::string(info.param.statements) +
                            (info.param.withValue ? " with its value" : ""));
});

TEST_F(ConstantAreaTest, EndsAtTheEndOfABranchForAVariableDeclaredOutside) {
    KoBlock* body = parseBody(locals, "if (k) { x = 1; y = 2; } z = x;");
    ASSERT_TRUE(body);
    auto* branch = static_cast<KoIfThen*>(body->instructions().first())->thenBlock();
    KoInstruction* first = branch->instructions().first();
    KoNCConstantAreaGetter getter(static_cast<KoAssignment*>(expressionOf(first))->left());
    ASSERT_TRUE(getter.scanForward(branch, first));
    ASSERT_EQ(getter.area().entries(), 1u);
    EXPECT_EQ(printed(getter.area().first()), "(y = 2)");
    EXPECT_EQ(getter.jumped(), 0);
    EXPECT_FALSE(getter.cleanStop());
    EXPECT_FALSE(getter.reachedScopeEnd());
}

TEST_F(ConstantAreaTest, CannotScanFromTheInitOfAForLoop) {
    KoBlock* body = parseBody(locals, "for (x = 0; x < 3; x++) { y = x; }");
    ASSERT_TRUE(body);
    auto* loop = static_cast<KoFor*>(body->instructions().first());
    KoNCConstantAreaGetter getter(static_cast<KoAssignment*>(expressionOf(loop->init()))->left());
    EXPECT_FALSE(getter.scanForward(body, loop->init()));
    EXPECT_FALSE(getter.scanForward(nullptr, nullptr));
}

// Assembler, labels and goto are kept as text: nothing is assumed across them.
TEST_F(ConstantAreaTest, StopsAtAStatementKeptAsText) {
    KoBlock* body = parseBody(locals, "x = 1; y = x; z = x;");
    ASSERT_TRUE(body);
    auto* label = new KoUnkown(testProgram(), body, "again:");
    body->instructions().insertAt(2, label);
    KoNCConstantAreaGetter getter(
        static_cast<KoAssignment*>(expressionOf(body->instructions().first()))->left());
    ASSERT_TRUE(getter.scanForward(body, body->instructions().first()));
    EXPECT_EQ(getter.area().entries(), 2u);
    EXPECT_EQ(getter.jumped(), 1);
}

} // namespace
