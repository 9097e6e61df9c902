// The assignment passes on small function bodies: what each leaves of the body when run to its
// fixpoint, with the unsound rewrites refused.
#include "AssignmentPassFixture.h"
#include "TestProgram.h"

#include "model/KoBlock.h"
#include "model/KoIfThen.h"
#include "passes/KoAssignmentRemover.h"
#include "passes/KoAssignmentUnfolder.h"
#include "passes/KoIfReplacer.h"

#include <iostream>
#include <sstream>

namespace {

// These join the names parseBody already supplies: the parameters k, m, u, p and q, and the
// globals g and port. The types matter to the cases: c is narrower than int so that a cast must
// appear, r is a pointer to be replaced by an address, and s, t and sx allow assignment of whole
// structures.
const char* const locals =
    "int a[4]; int b; int i; int j; int n; int x; int y; int z; int *r; unsigned char c; "
    "struct pair s; struct pair t; struct pair sx;";

// One row of the tables for all three passes. The body is parsed afresh for each row, so rows do
// not affect each other's expected text.
struct PassCase {
    // Used directly as the test's name, so it must be unique in its table and hold only letters,
    // digits and underscores.
    const char* name;
    const char* statements;
    // Compared character by character with the model's own printing, including its brackets and
    // its spacing, as in "else{" and "( int) h()". An empty text means that no statement is left.
    const char* result; // the body's statements, printed, separated by " | "
};

class PassTest : public AssignmentPassFixture {
protected:
    // Runs the pass to its fixpoint over the body and returns its statements.
    std::string run(KoProfiler&& pass, const char* statements, const char* extraLocals = "") {
        // The parse comes after SetUp has settled the older models, so the changes made below
        // concern this body. The extra locals are appended to the shared declarations.
        KoBlock* body = parseBody(std::string(locals) + extraLocals, statements);
        // parseFunction has already recorded the failure, so the empty text returned here cannot
        // make a case pass, even one that expects an empty result.
        if (!body)
            return "";
        std::ostringstream quiet;
        std::streambuf* out = std::cout.rdbuf(quiet.rdbuf());
        // The same pass object is used for settling and for the further run, so any state it keeps
        // is carried into that check.
        settle(pass);
        // The fixpoint is one: a further run changes nothing.
        EXPECT_EQ(pass.run(testProgram(), context), 0);
        std::cout.rdbuf(out);
        return AssignmentPassFixture::statements(body);
    }
};

// Unfolding

const PassCase unfoldCases[] = {
    {"ReadsBecomeTheValue", "x = a[1] + b; y = x; z = x * 2;",
     "(x = (a[1]+b)) | (y = (a[1]+b)) | (z = ((a[1]+b)*2))"},
    {"WrittenOperandStops", "x = i + b; i = 1; y = x;", "(x = (i+b)) | (i = 1) | (y = x)"},
    {"CallOnTheRightIsLeft", "x = w(b); y = x;", "(x = w(b)) | (y = x)"},
    {"SelfReadIsLeft", "x = x + 1; y = x;", "(x = (x+1)) | (y = x)"},
    {"ReturnIsNotRewritten", "x = 5; y = x; return;", "(x = 5) | (y = 5) | return"},
    {"EachAssignmentHasItsArea", "x = 5; y = x; x = 7; z = x;", "(x = 5) | (y = 5) | (x = 7) | (z = 7)"},
    {"IntoABranch", "x = 5; if (k) { y = x; } z = x;", "(x = 5) | if (k) { (y = 5) ; } | (z = 5)"},
    {"JumpingBranchStops", "x = 5; if (k) { y = x; return; } z = x;",
     "(x = 5) | if (k) { (y = x) ; return ; } | (z = x)"},
    {"IntoTheStoppingBlock", "x = 5; y = x; { z = x; return; }",
     "(x = 5) | (y = 5) | { (z = 5) ; return ; }"},
    {"IntoAnElementWrite", "x = 5; a[i] = x; x++;", "(x = 5) | (a[i] = 5) | (((x))++)"},
    {"ThroughAPointer", "r = p + 1; y = r[2];", "(r = (p+1)) | (y = (( int*) (p+1))[2])"},
    {"NarrowTypeIsCast", "c = b + 100; y = c;", "(c = (b+100)) | (y = ( unsigned char) (b+100))"},
    // Faults of the plain scheme, refused.
    {"BranchReassignsTarget", "x = 1; if (k) { x = 2; } y = x;", "(x = 1) | if (k) { (x = 2) ; } | (y = x)"},
    {"ConditionalStructureOperand", "sx = k ? s : t; y = sx.f;", "(sx = (k ? s : t)) | (y = (sx).f)"},
    {"SizeofRead", "x = b; n = sizeof(x);", "(x = b) | (n = sizeof(x))"},
    {"AddressTaken", "x = b; r = &x; y = x;", "(x = b) | (r = &x) | (y = x)"},
    {"LoopWritesOperand", "x = n; while (k) { y = x; n = y + 1; }",
     "(x = n) | while(k) { (y = x) ; (n = (x+1)) ; }"},
    {"CallMayChangeGlobal", "x = g; h(); y = x;", "(x = g) | (h()) | (y = x)"},
    {"PointerMayAlias", "x = p[0]; q[0] = 5; y = x;", "(x = p[0]) | (q[0] = 5) | (y = x)"},
    {"VolatileRead", "x = port; y = x;", "(x = port) | (y = x)"},
    {"ShadowedOperand", "x = b; { int b; b = 3; y = x; }", "(x = b) | { int b ; (b = 3) ; (y = x) ; }"},
    {"InitialiserRead", "x = b; { int d = x; y = d; }", "(x = b) | { int d = x ; (y = d) ; }"},
    {"MemberWriteOfTarget", "sx = s; sx.f = 2; y = sx.f;", "(sx = s) | ((sx).f = 2) | (y = (sx).f)"},
};

class UnfoldTest : public PassTest, public ::testing::WithParamInterface<PassCase> {};

// A read may take the assigned expression only while that still gives the same value. With x at 3,
// "x = x + 1; y = x;" gives y 4, but y = x + 1 would give 5, so SelfReadIsLeft stays. In
// NarrowTypeIsCast, b at 200 makes b + 100 equal 300 while c holds 44, hence the cast to unsigned
// char in the rewritten read.
TEST_P(UnfoldTest, RewritesTheReads) {
    EXPECT_EQ(run(KoAssignmentUnfolder(), GetParam().statements), GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(Bodies, UnfoldTest, ::testing::ValuesIn(unfoldCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PassTest, EveryUnfoldModeUnfoldsAlike) {
    // Each round parses a new body, and the bodies of earlier rounds have already reached their
    // fixpoint. The mode is added to the message to show which round failed.
    for (int mode : {1, 2, 0}) {
        context.unfoldMode = mode;
        EXPECT_EQ(run(KoAssignmentUnfolder(), "x = b + 1; y = x;"), "(x = (b+1)) | (y = (b+1))") << mode;
    }
}

TEST_F(PassTest, UnfoldingCountsItsRewrites) {
    // Settling in SetUp used the same context and may have moved the counter, so the test measures
    // the difference.
    const unsigned before = context.counts.unfoldings;
    run(KoAssignmentUnfolder(), "x = b + 1; y = x; z = x;");
    // Both y and z take over b + 1, yet the counter grows by one: it does not count each rewritten
    // read.
    EXPECT_EQ(context.counts.unfoldings, before + 1);
}

// Removal

const PassCase removeCases[] = {
    {"OverwrittenAndUnread", "x = 1; x = 2;", ""},
    {"ReadKeeps", "x = 1; g = x;", "(x = 1) | (g = x)"},
    {"SelfReadKeeps", "x = 1; x = x + 1;", "(x = 1) | (x = (x+1))"},
    {"ReturnKeeps", "x = 1; return;", "(x = 1) | return"},
    {"CallStatementKeeps", "x = 1; w(0);", "(x = 1) | (w(0))"},
    {"CallOnTheRightKeeps", "x = h();", "(x = h())"},
    {"TwoExpressionsKeep", "x = 1, y = 2;", "(x = 1),(y = 2)"},
    {"LastInItsBlock", "{ int d; d = 3; }", "{ int d ; }"},
    {"GlobalKeeps", "g = 1;", "(g = 1)"},
    {"ParameterKeeps", "k = 1;", "(k = 1)"},
    // Live stores the plain scheme would delete.
    {"ElementInALoop", "for (i = 0; i < n; i++) { p[i] = q[i]; }",
     "for((i = 0); (i<n); (((i))++)) { (p[i] = q[i]) ; }"},
    {"GlobalInABranch", "if (k) { g = m; }", "if (k) { (g = m) ; }"},
    {"LocalInABranch", "x = 0; if (k) { x = 1; } g = x;", "(x = 0) | if (k) { (x = 1) ; } | (g = x)"},
    {"LocalInALoopBody", "x = 0; while (k) { g = x; x = 1; }", "(x = 0) | while(k) { (g = x) ; (x = 1) ; }"},
    {"ReadInAnInitialiser", "x = 1; { int d = x; g = d; }", "(x = 1) | { int d = x ; (g = d) ; }"},
    {"SameElementTwice", "a[i] = 1; a[i] = 2; g = a[i];", "(a[i] = 1) | (a[i] = 2) | (g = a[i])"},
    {"AddressTakenKeeps", "r = &x; x = 1; w(r[0]);", "(r = &x) | (x = 1) | (w(r[0]))"},
    {"VolatileValueKeeps", "x = port; x = 2; g = x;", "(x = port) | (x = 2) | (g = x)"},
};

class RemoveTest : public PassTest, public ::testing::WithParamInterface<PassCase> {};

// A store goes only when nothing can read it and its right side has no effect of its own. In
// LocalInALoopBody, x = 1 is read by g = x on the next round, so it stays. In VolatileValueKeeps,
// x = port stays although x is overwritten at once, because reading a volatile is itself an
// effect. LastInItsBlock shows that the declaration outlives the removed store.
TEST_P(RemoveTest, DeletesOnlyDeadStores) {
    EXPECT_EQ(run(KoAssignmentRemover(), GetParam().statements), GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(Bodies, RemoveTest, ::testing::ValuesIn(removeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PassTest, UnfoldingThenRemovalLeavesTheValue) {
    KoBlock* body = parseBody(locals, "x = b + 1; y = x * 2; g = y;");
    // Asserted before cout is redirected: a failed assertion leaves the test at once and would
    // skip the restoring line.
    ASSERT_TRUE(body);
    std::ostringstream quiet;
    std::streambuf* out = std::cout.rdbuf(quiet.rdbuf());
    // Unfolding makes stores dead and removal clears them away, so the two are repeated until
    // neither changes anything. Adding the results makes both passes run in every sweep, where a
    // logical or could skip the second.
    for (int sweep = 0; sweep < 10; ++sweep)
        if (KoAssignmentUnfolder().run(testProgram(), context) +
                KoAssignmentRemover().run(testProgram(), context) ==
            0)
            break;
    std::cout.rdbuf(out);
    // y becomes (b+1)*2 and g takes that value in turn. The stores to x and y are then unread and
    // go, while g is a global and keeps its store.
    EXPECT_EQ(statements(body), "(g = ((b+1)*2))");
}

// If to conditional

const PassCase ifCases[] = {
    {"SameTarget", "if (k) x = 1; else x = 2;", "(x = (k ? 1 : 2))"},
    {"DifferentTargets", "if (k) { x = 1; } else { y = 2; }", "if (k) { (x = 1) ; } else{ (y = 2) ; }"},
    {"SameElement", "if (k) a[i] = 1; else a[i] = 2;", "(a[i] = (k ? 1 : 2))"},
    {"DifferentElements", "if (k) a[i] = 1; else a[j] = 2;", "if (k) { (a[i] = 1) ; } else{ (a[j] = 2) ; }"},
    {"TwoStatements", "if (k) { x = 1; y = 2; } else { x = 3; }",
     "if (k) { (x = 1) ; (y = 2) ; } else{ (x = 3) ; }"},
    {"TwoExpressions", "if (k) x = 1, y = 2; else x = 3;", "if (k) { (x = 1),(y = 2) ; } else{ (x = 3) ; }"},
    {"Declaration", "if (k) { int d; x = 1; } else { x = 2; }",
     "if (k) { int d ; (x = 1) ; } else{ (x = 2) ; }"},
    {"Calls", "if (k) x = h(); else x = w(1);", "(x = (k ? ( int) h() : ( int) w(1)))"},
    {"NoElse", "if (k) x = 1;", "if (k) { (x = 1) ; }"},
    {"Chain", "if (k) x = 1; else if (m) x = 2; else x = 3;", "(x = (k ? 1 : (m ? 2 : 3)))"},
    // The arms keep their values: each is cast to the target's type where the types may differ.
    {"MixedSignedness", "if (k) x = -1; else x = u;", "(x = (k ? ( int) -1 : ( int) u))"},
    {"SideEffectInCondition", "if (k++) x = 1; else x = 2;", "if (((k))++) { (x = 1) ; } else{ (x = 2) ; }"},
};

class IfTest : public PassTest, public ::testing::WithParamInterface<PassCase> {};

// An if turns into one assignment when each arm is a single assignment to the same target. In
// Chain the inner if must first become x = (m ? 2 : 3) before the outer arms match. Any further
// statement, declaration or different element in an arm leaves the if as it is.
TEST_P(IfTest, ReplacesBySelection) {
    EXPECT_EQ(run(KoIfReplacer(), GetParam().statements), GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(Bodies, IfTest, ::testing::ValuesIn(ifCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PassTest, LongTargetCastsBothArms) {
    // d is declared through the extra locals. Without the casts, -1 and u would meet as unsigned
    // int, and with 32 bits d would receive 4294967295 instead of -1.
    EXPECT_EQ(run(KoIfReplacer(), "if (k) d = -1; else d = u;", "long long d;"),
              "(d = (k ? ( long long) -1 : ( long long) u))");
}

} // namespace
