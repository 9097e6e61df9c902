// For-loop fusion: a for loop takes in the body of the for loop directly after it when both headers are
// the same and the two bodies are independent of each other and of the header.
#include "PassFixture.h"

#include "CaseName.h"
#include "model/KoBlock.h"
#include "passes/KoOiuForProfiler.h"

namespace {

struct FusionCase {
    const char* source;   // statements of a body with int variables i, n, s, t, u, x, y, z, last, sum and
                          // the arrays a, b, c
    const char* expected; // the body's statements after the pass reached its fixpoint, joined by " | "
};

void PrintTo(const FusionCase& c, std::ostream* os) {
    *os << c.source;
}

std::string joined(const std::vector<std::string>& texts) {
    std::string all;
    for (const std::string& text : texts)
        all += (all.empty() ? "" : " | ") + text;
    return all;
}

class LoopFusion : public PassFixture, public ::testing::WithParamInterface<FusionCase> {};

TEST_P(LoopFusion, FusesOnlyIndependentBodies) {
    KoBlock* body = parseBody("int i; int n; int s; int t; int u; int x; int y; int z; int last; int sum; "
                              "int a[10]; int b[10]; int c[10]; void f(int); " +
                              std::string(GetParam().source));
    ASSERT_TRUE(body);
    runToFixpoint(KoOiuForProfiler());
    EXPECT_EQ(joined(texts(body)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoopFusion,
    ::testing::Values(
        FusionCase{"for (i = 0; i < n; i++) x = 1; for (i = 0; i < n; i++) y = 2;",
                   "for((i = 0); (i<n); (((i))++)) { (x = 1) ; (y = 2) ; }"},
        FusionCase{"for (i = 0; i < n; i++) s += a[i]; for (i = 0; i < n; i++) t += a[i];",
                   "for((i = 0); (i<n); (((i))++)) { (s = (s+a[i])) ; (t = (t+a[i])) ; }"},
        FusionCase{
            "for (i = 0; i < n; i++) x = 1; for (i = 0; i < n; i++) y = 2; for (i = 0; i < n; i++) z = 3;",
            "for((i = 0); (i<n); (((i))++)) { (x = 1) ; (y = 2) ; (z = 3) ; }"},
        // A second body that declares something keeps its scope.
        FusionCase{"for (i = 0; i < n; i++) x = 1; for (i = 0; i < n; i++) { int v; v = i; y = v; }",
                   "for((i = 0); (i<n); (((i))++)) { (x = 1) ; { int v ; (v = i) ; (y = v) ; } }"},
        // Subscripts that differ, arrays written and read, one body reading what the other writes.
        FusionCase{"for (i = 0; i < n; i++) b[i] = a[i]; for (i = 0; i < n; i++) c[i] = a[i + 1];",
                   "for((i = 0); (i<n); (((i))++)) { (b[i] = a[i]) ; } | for((i = 0); (i<n); (((i))++)) { "
                   "(c[i] = a[(i+1)]) ; }"},
        FusionCase{"for (i = 0; i < n; i++) a[i] = 0; for (i = 0; i < n; i++) a[i] += 1;",
                   "for((i = 0); (i<n); (((i))++)) { (a[i] = 0) ; } | for((i = 0); (i<n); (((i))++)) { (a[i] "
                   "= (a[i]+1)) ; }"},
        FusionCase{"for (i = 0; i < n; i++) s = s + 1; for (i = 0; i < n; i++) s = s + 1;",
                   "for((i = 0); (i<n); (((i))++)) { (s = (s+1)) ; } | for((i = 0); (i<n); (((i))++)) { (s = "
                   "(s+1)) ; }"},
        FusionCase{"for (i = 0; i < n; i++) last = i; for (i = 0; i < n; i++) sum = sum + last;",
                   "for((i = 0); (i<n); (((i))++)) { (last = i) ; } | for((i = 0); (i<n); (((i))++)) { (sum "
                   "= (sum+last)) ; }"},
        FusionCase{
            "for (i = 0; i < n; i++) x = 1; for (i = 0; i < n; i++) x = 1;",
            "for((i = 0); (i<n); (((i))++)) { (x = 1) ; } | for((i = 0); (i<n); (((i))++)) { (x = 1) ; }"},
        // Headers that differ or do not start again, and bodies the analysis cannot see through.
        FusionCase{
            "for (i = 0; i < n; i++) x = 1; for (i = 0; i < n; i += 2) y = 2;",
            "for((i = 0); (i<n); (((i))++)) { (x = 1) ; } | for((i = 0); (i<n); (i = (i+2))) { (y = 2) ; }"},
        FusionCase{
            "for (i = 0; i < 10; i++) x = 1; for (i = 0; i < 10u; i++) y = 2;",
            "for((i = 0); (i<10); (((i))++)) { (x = 1) ; } | for((i = 0); (i<10u); (((i))++)) { (y = 2) ; }"},
        FusionCase{"for (; i < n; i++) x = 1; for (; i < n; i++) y = 2;",
                   "for(; (i<n); (((i))++)) { (x = 1) ; } | for(; (i<n); (((i))++)) { (y = 2) ; }"},
        FusionCase{
            "for (i = i; i < n; i++) x = 1; for (i = i; i < n; i++) y = 2;",
            "for((i = i); (i<n); (((i))++)) { (x = 1) ; } | for((i = i); (i<n); (((i))++)) { (y = 2) ; }"},
        FusionCase{"for (i = 0; i < n; i++) { if (a[i] < 0) break; x = 1; } for (i = 0; i < n; i++) y = 2;",
                   "for((i = 0); (i<n); (((i))++)) { if ((a[i]<0)) { break ; } (x = 1) ; } | "
                   "for((i = 0); (i<n); (((i))++)) { (y = 2) ; }"},
        FusionCase{"for (i = 0; i < n; i++) x = z++; for (i = 0; i < n; i++) y = z;",
                   "for((i = 0); (i<n); (((i))++)) { (x = ((z))++) ; } | for((i = 0); (i<n); (((i))++)) { (y "
                   "= z) ; }"},
        FusionCase{
            "for (i = 0; i < n; i++) f(i); for (i = 0; i < n; i++) y = 2;",
            "for((i = 0); (i<n); (((i))++)) { (f(i)) ; } | for((i = 0); (i<n); (((i))++)) { (y = 2) ; }"},
        // Moved into the first body, y would name the first body's own y.
        FusionCase{"for (i = 0; i < n; i++) { int y; y = i; x = y; } for (i = 0; i < n; i++) y = 2;",
                   "for((i = 0); (i<n); (((i))++)) { int y ; (y = i) ; (x = y) ; } | for((i = 0); (i<n); "
                   "(((i))++)) { (y = 2) ; }"},
        FusionCase{"for (i = 0; i < n; i++) { int v; v = i; x = v; } for (i = 0; i < n; i++) y = 2;",
                   "for((i = 0); (i<n); (((i))++)) { int v ; (v = i) ; (x = v) ; { (y = 2) ; } }"},
        FusionCase{"for (i = 0; i < n; i++) x = 1; y = 0; for (i = 0; i < n; i++) z = 2;",
                   "for((i = 0); (i<n); (((i))++)) { (x = 1) ; } | (y = 0) | for((i = 0); (i<n); (((i))++)) "
                   "{ (z = 2) ; }"}),
    [](const auto& info) { return caseNameFromText(info.param.source); });

TEST_F(PassFixture, LoopFusionMakesOneFusionPerRun) {
    KoBlock* body = parseBody("int i; int n; int x; int y; int z; for (i = 0; i < n; i++) x = 1; "
                              "for (i = 0; i < n; i++) y = 2; for (i = 0; i < n; i++) z = 3;");
    EXPECT_EQ(runOnce(KoOiuForProfiler()), 1);
    EXPECT_EQ(texts(body).size(), 2u);
    EXPECT_NE(trace.find("Call of oiuFor optimizations : "), std::string::npos);
    EXPECT_EQ(runOnce(KoOiuForProfiler()), 1);
    EXPECT_EQ(runOnce(KoOiuForProfiler()), 0);
}

} // namespace
