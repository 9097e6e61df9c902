// If merging: an if statement joins the one directly after it when both test the same condition, the
// condition only reads, and the first one's branches write nothing the condition reads.
#include "PassFixture.h"

#include "CaseName.h"
#include "expressions/KoCall.h"
#include "model/KoBlock.h"
#include "model/KoIfThen.h"
#include "passes/KoOiuIfProfiler.h"
#include "passes/KoOiuVisitor.h"

#include <algorithm>
#include <sstream>

namespace {

// One string checks both outcomes: a merged pair prints as a single statement, while a pair that
// must stay apart keeps its separator.
struct MergeCase {
    const char* source;   // statements of a body that declares int a, b, c, d, i, j, k, x, y, t[10]
    const char* expected; // the body's statements after the pass reached its fixpoint, joined by " | "
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of MergeCase; failure messages then show the C source.
void PrintTo(const MergeCase& c, std::ostream* os) {
    *os << c.source;
}

// The separator is added only once there is text before it, so a single statement comes out bare
// and an empty list gives an empty string.
std::string joined(const std::vector<std::string>& texts) {
    std::string all;
    for (const std::string& text : texts)
        all += (all.empty() ? "" : " | ") + text;
    return all;
}

class IfMerging : public PassFixture, public ::testing::WithParamInterface<MergeCase> {
protected:
    KoBlock* parseCase(const std::string& statements) {
        return parseBody(
            "int a; int b; int c; int d; int i; int j; int k; int x; int y; int t[10]; int f(int); " +
            statements);
    }
};

TEST_P(IfMerging, MergesOnlyWhatMeansTheSame) {
    KoBlock* body = parseCase(GetParam().source);
    ASSERT_TRUE(body);
    // Three ifs on x > 0 need two runs that merge and a third that reports no change; a single run
    // would leave two statements.
    runToFixpoint(KoOiuIfProfiler());
    EXPECT_EQ(joined(texts(body)), GetParam().expected);
}

// Then parts are joined in source order, and so are else parts: a = 1 else c = 3, followed by b =
// 2 else d = 4, gives a, b under then and c, d under else. A write to t[j] keeps ifs on t[i]
// apart, because i and j may hold the same index at run time. Case names are built from the source
// text and GoogleTest needs them unique, so a source must not be listed twice.
INSTANTIATE_TEST_SUITE_P(
    Cases, IfMerging,
    ::testing::Values(
        MergeCase{"if (x > 0) { a = 1; } if (x > 0) { b = 2; }", "if ((x>0)) { (a = 1) ; (b = 2) ; }"},
        MergeCase{"if (x > 0) { a = 1; } if (x > 0) { b = 2; } if (x > 0) { c = 3; }",
                  "if ((x>0)) { (a = 1) ; (b = 2) ; (c = 3) ; }"},
        MergeCase{"if (k) { a = 1; } if (k) { b = 2; } else { d = 4; }",
                  "if (k) { (a = 1) ; (b = 2) ; } else{ (d = 4) ; }"},
        MergeCase{"if (k) { a = 1; } else { c = 3; } if (k) { b = 2; }",
                  "if (k) { (a = 1) ; (b = 2) ; } else{ (c = 3) ; }"},
        MergeCase{"if (k) { a = 1; } else { c = 3; } if (k) { b = 2; } else { d = 4; }",
                  "if (k) { (a = 1) ; (b = 2) ; } else{ (c = 3) ; (d = 4) ; }"},
        MergeCase{"if (t[i] > 0) { t[j] = t[j] + 1; a = 1; } if (t[i] > 0) { b = 2; }",
                  "if ((t[i]>0)) { (t[j] = (t[j]+1)) ; (a = 1) ; } | if ((t[i]>0)) { (b = 2) ; }"},
        // The first statement writes what the condition reads.
        MergeCase{"if (x) { x = 0; } if (x) { y = 1; }", "if (x) { (x = 0) ; } | if (x) { (y = 1) ; }"},
        MergeCase{"if (k) { a = 1; } else { k = 0; } if (k) { b = 2; }",
                  "if (k) { (a = 1) ; } else{ (k = 0) ; } | if (k) { (b = 2) ; }"},
        MergeCase{"if (t[i] > 0) { t[i] = 0; } if (t[i] > 0) { b = 2; }",
                  "if ((t[i]>0)) { (t[i] = 0) ; } | if ((t[i]>0)) { (b = 2) ; }"},
        // Through another subscript, a subscript variable, a right side, a nested condition or a call.
        MergeCase{"if (t[i] > 0) { t[j] = 0; } if (t[i] > 0) { b = 2; }",
                  "if ((t[i]>0)) { (t[j] = 0) ; } | if ((t[i]>0)) { (b = 2) ; }"},
        MergeCase{"if (t[i] > 0) { i = 5; } if (t[i] > 0) { b = 2; }",
                  "if ((t[i]>0)) { (i = 5) ; } | if ((t[i]>0)) { (b = 2) ; }"},
        MergeCase{"if (x > 0) { y = x--; } if (x > 0) { b = 2; }",
                  "if ((x>0)) { (y = ((x)--)) ; } | if ((x>0)) { (b = 2) ; }"},
        MergeCase{"if (x > 0) { if ((x = 0) > y) a = 1; } if (x > 0) { b = 2; }",
                  "if ((x>0)) { if (((x = 0)>y)) { (a = 1) ; } } | if ((x>0)) { (b = 2) ; }"},
        MergeCase{"if (x > 0) { y = f(x); } if (x > 0) { b = 2; }",
                  "if ((x>0)) { (y = f(x)) ; } | if ((x>0)) { (b = 2) ; }"},
        // A condition that writes, conditions that differ only in type, and statements in between.
        MergeCase{"if (x++ > 0) { a = 1; } if (x++ > 0) { b = 2; }",
                  "if ((((x))++>0)) { (a = 1) ; } | if ((((x))++>0)) { (b = 2) ; }"},
        MergeCase{"if (x < 1) { a = 1; } if (x < 1u) { b = 2; }",
                  "if ((x<1)) { (a = 1) ; } | if ((x<1u)) { (b = 2) ; }"},
        MergeCase{"if (x) { a = 1; } y = 0; if (x) { b = 2; }",
                  "if (x) { (a = 1) ; } | (y = 0) | if (x) { (b = 2) ; }"},
        MergeCase{"if (x) { int u; u = 1; a = u; } if (x) { b = 2; }",
                  "if (x) { int u ; (u = 1) ; (a = u) ; } | if (x) { (b = 2) ; }"},
        MergeCase{"if (x) { a = 1; } while (x) { b = 2; }", "if (x) { (a = 1) ; } | while(x) { (b = 2) ; }"}),
    [](const auto& info) { return caseNameFromText(info.param.source); });

struct StopCase {
    const char* source;
    const char* className; // the node kind the analysis stopped at
};

void PrintTo(const StopCase& c, std::ostream* os) {
    *os << c.source;
}

class IfMergingStop : public PassFixture, public ::testing::WithParamInterface<StopCase> {};

// The analysis stops at what it does not know, names it, and nothing is merged.
TEST_P(IfMergingStop, NamesTheUnsupportedKindAndMergesNothing) {
    KoBlock* body = parseBody(std::string("int a; int b; int x; int f(void); ") + GetParam().source);
    ASSERT_TRUE(body);
    const std::string before = text(body);
    EXPECT_EQ(runOnce(KoOiuIfProfiler()), 0);
    // The newline after the class name makes the match cover the name to its end, so a longer kind
    // starting with KoCallFx would not satisfy it.
    EXPECT_NE(trace.find(std::string("(DEBUG)STOP OiuIfVisitor >> ") + GetParam().className + "\n"),
              std::string::npos)
        << trace;
    EXPECT_EQ(text(body), before);
}

// KoNot sits in the condition, the other kinds in the first branch. The last row puts its ifs
// inside a while body, because a break needs an enclosing loop to be valid C.
INSTANTIATE_TEST_SUITE_P(
    Cases, IfMergingStop,
    ::testing::Values(StopCase{"if (!x) { a = 1; } if (!x) { b = 2; }", "KoNot"},
                      StopCase{"if (x) { f(); } if (x) { b = 2; }", "KoCallFx"},
                      StopCase{"if (x) { /* note */ a = 1; } if (x) { b = 2; }", "KoComment"},
                      StopCase{"while (a) { if (x) { break; } if (x) { b = 2; } }", "KoBreak"}),
    [](const auto& info) { return caseNameFromText(info.param.source); });

// The first run leaves two statements, the second leaves one, and the third returns 0 because no
// pair remains. Each runOnce replaces trace, so the checks on the first run's trace have to come
// before the second run.
TEST_F(PassFixture, IfMergingCountsOneMergePerRunAndTracesEachVisit) {
    KoBlock* body =
        parseBody("int a; int b; int c; int x; if (x) { a = 1; } if (x) { b = 2; } if (x) { c = 3; }");
    EXPECT_EQ(runOnce(KoOiuIfProfiler()), 1);
    EXPECT_EQ(texts(body).size(), 2u);
    EXPECT_EQ(trace.find("START IF PROFILE\n"), 0u) << trace;
    EXPECT_NE(trace.find("END IF PROFILE\nCall of oiuIf optimizations : "), std::string::npos) << trace;
    EXPECT_EQ(runOnce(KoOiuIfProfiler()), 1);
    EXPECT_EQ(runOnce(KoOiuIfProfiler()), 0);
    EXPECT_EQ(texts(body).size(), 1u);
}

} // namespace

namespace {

// Looks only at the body's own statements, in order: an if nested inside another statement is not
// found, and a body without one gives null. The kind check must precede the static_cast, which
// checks nothing itself.
KoIfThen* firstIf(KoBlock* body) {
    for (KoInstruction* statement : body->instructions())
        if (isKind<KoIfThen>(statement))
            return static_cast<KoIfThen*>(statement);
    return nullptr;
}

// A fresh SourceText for each reference keeps the printed texts apart. The list's order and
// repeats are kept, so callers can compare exact sequences and sizes.
std::vector<std::string> names(const KoOiuVisitor::CallList& list) {
    std::vector<std::string> result;
    for (KoCall* call : list) {
        SourceText text;
        call->printSource(text);
        result.push_back(text.str());
    }
    return result;
}

TEST_F(PassFixture, ChangedAndUsedVariablesTraceEachStep) {
    KoBlock* body = parseBody(
        "int k; int x; int n; int i; int y; int t[10]; if (t[i] > n) { x = 1; y = x--; t[i++] = 0; }");
    KoIfThen* statement = firstIf(body);
    ASSERT_TRUE(statement);
    KoOiuVisitor analysis;
    testing::internal::CaptureStdout();
    KoOiuVisitor::CallList used = analysis.GetUsedVariables(statement->condition());
    // Three lines are traced, one KoCallAddress and two KoCallVar, although the list below has
    // four entries.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "KoCallAddress\nKoCallVar\nKoCallVar\n");
    // The subscript's variable is read as well.
    EXPECT_EQ(names(used), (std::vector<std::string>{"t[i]", "t", "i", "n"}));

    // A branch with one assignment keeps the trace short enough to compare in full. The first body
    // must stay alive, as statement points into it and is used again below.
    KoBlock* single = parseBody("int x; if (x) { x = 1; }");
    testing::internal::CaptureStdout();
    KoOiuVisitor::CallList changed = analysis.GetChangedVariables(firstIf(single)->thenBlock());
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Start GetChangedVariables KoBlock\n\t\tGetChangedVariables Unite Section Start\n"
              "Start GetChangedVariables KoInstruction\nStart GetChangedVariables KoExprInstr\n"
              "Left expression is KoExprInstr\nRight expression is KoExprInstr\n"
              "Start GetChangedVariables KoAssignment\nLeft expression is KoAssignment\n"
              "Right expression is KoAssignment\nStart GetChangedVariables KoExpression\n"
              "\t\tGetChangedVariables Unite Section End\n");
    EXPECT_EQ(names(changed), (std::vector<std::string>{"x"}));

    // Writes inside right sides and subscripts count.
    testing::internal::CaptureStdout();
    changed = analysis.GetChangedVariables(statement->thenBlock());
    // The text is not compared, but the capture has to be ended: GoogleTest allows only one
    // capture of standard output at a time.
    testing::internal::GetCapturedStdout();
    std::vector<std::string> written = names(changed);
    EXPECT_EQ(written.size(), 5u);
    for (const char* name : {"x", "y"})
        EXPECT_NE(std::find(written.begin(), written.end(), name), written.end()) << name;
    // The only write to i is the i++ in the subscript of t, so finding it shows that subscripts
    // are searched.
    EXPECT_NE(std::find(written.begin(), written.end(), "i"), written.end());
    // The condition's list still holds t[i], t, i and n, and changed now comes from the
    // three-statement branch; i is in both, hence 1.
    EXPECT_EQ(analysis.HasCommonVariable(used, changed), 1);
}

} // namespace
