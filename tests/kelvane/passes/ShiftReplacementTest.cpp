// Shift replacement: products and quotients of unsigned char, unsigned short and unsigned long values
// by powers of two become shifts where the shift means the same.
#include "PassFixture.h"
#include "TestProgram.h"
#include "TestSupport/Files.h"
#include "TestSupport/RunProgram.h"

#include "CaseName.h"
#include "expressions/KoLShift.h"
#include "expressions/KoMult.h"
#include "model/KoBlock.h"
#include "model/KoFile.h"
#include "passes/KoOerProfiler.h"
#include "passes/KoOerVisitor.h"

#include <sstream>

using namespace TestSupport;

namespace {

// The source is parsed behind the declarations in the test below, so a case may use just the names
// declared there.
struct ShiftCase {
    const char* source;   // the statement after the declarations
    const char* expected; // that statement after one run
};

// GoogleTest finds this overload by argument type and shows the statement in its messages instead
// of the raw bytes of the struct.
void PrintTo(const ShiftCase& c, std::ostream* os) {
    *os << c.source;
}

// PassFixture already brings in the GoogleTest base class, so only the parameter interface is
// added; TestWithParam would bring in that base a second time.
class ShiftReplacement : public PassFixture, public ::testing::WithParamInterface<ShiftCase> {};

TEST_P(ShiftReplacement, RewritesOnlyWhatMeansTheSame) {
    // v has its type through a typedef, so its case shows that the pass looks through the name to
    // unsigned long.
    KoBlock* body =
        parseBody(std::string("unsigned char c; unsigned short s; unsigned long l; unsigned int u; "
                              "int i; int x; unsigned char a[10]; typedef unsigned long ul; ul v; ") +
                  GetParam().source);
    ASSERT_TRUE(body);
    runOnce(KoOerProfiler());
    std::vector<std::string> statements = texts(body);
    ASSERT_FALSE(statements.empty());
    EXPECT_EQ(statements.back(), GetParam().expected);
    // The result must be stable: a second run finds nothing left to rewrite and returns 0.
    EXPECT_EQ(runOnce(KoOerProfiler()), 0);
}

// The largest factors that become shifts are 16 for c, 256 for s and 65536 for l, which are shifts
// by 4, 8 and 16; the next power of two stays a product. `c / 256` becomes 0 because an unsigned
// char is at most 255. A constant on the left works for a product but not for a quotient, as `8 /
// c` shows.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShiftReplacement,
    ::testing::Values(
        ShiftCase{"x = c * 4;", "(x = (c<<2))"}, ShiftCase{"x = 4 * c;", "(x = (c<<2))"},
        ShiftCase{"x = c * 16;", "(x = (c<<4))"}, ShiftCase{"x = c * 32;", "(x = (c*32))"},
        ShiftCase{"x = s * 256;", "(x = (s<<8))"}, ShiftCase{"x = s * 512;", "(x = (s*512))"},
        ShiftCase{"x = l * 65536;", "(x = (l<<16))"}, ShiftCase{"x = l * 131072;", "(x = (l*131072))"},
        ShiftCase{"x = c * 1;", "(x = (c<<0))"}, ShiftCase{"x = c * 3;", "(x = (c*3))"},
        ShiftCase{"x = c * 0;", "(x = (c*0))"}, ShiftCase{"x = c * -2;", "(x = (c*-2))"},
        ShiftCase{"x = u * 4;", "(x = (u*4))"}, ShiftCase{"x = i * 4;", "(x = (i*4))"},
        ShiftCase{"x = c / 4;", "(x = (c>>2))"}, ShiftCase{"x = c / 256;", "(x = 0)"},
        ShiftCase{"x = l / 1073741824;", "(x = (l>>30))"}, ShiftCase{"x = 8 / c;", "(x = (8/c))"},
        ShiftCase{"x = a[i] * 2;", "(x = (a[i]<<1))"}, ShiftCase{"x = v * 2;", "(x = (v<<1))"},
        // A division by zero stays the program's fault; an unsigned or long factor would change
        // the type of the product.
        ShiftCase{"x = c / 0;", "(x = (c/0))"}, ShiftCase{"x = c * 4u;", "(x = (c*4u))"},
        ShiftCase{"x = c * 4L;", "(x = (c*4L))"}, ShiftCase{"x = sizeof(c * 4);", "(x = sizeof((c<<2)))"}),
    [](const auto& info) { return caseNameFromText(info.param.source); });

// Two runs in one process share nothing: each counts only its own rewrites.
TEST_F(PassFixture, EachRunCountsItsOwnRewrites) {
    // Each round parses one product and must report 1; a count carried over from the first round
    // would make the second report 2.
    for (int run = 0; run < 2; ++run) {
        ASSERT_TRUE(parseBody("unsigned char c; int x; x = c * 4;"));
        std::ostringstream trace;
        NoProgress noProgress;
        RunContext own(trace, noProgress);
        KoOerProfiler().run(testProgram(), own);
        EXPECT_EQ(trace.str(), "Call of oer optimizations : 1\n") << "run " << run;
    }
}

// A product that cannot be put in its place stays, whole and alive.
TEST_F(PassFixture, ShiftReplacementKeepsWhatItCouldNotReplace) {
    KoBlock* body = parseBody("unsigned char c; int x; x = c * 4;");
    ASSERT_TRUE(body);
    KoMult* product = nullptr;
    // Ends with the last product listed; the source just parsed holds one, `c * 4`.
    for (KoMult* candidate : testProgram().list<KoMult>())
        product = candidate;
    ASSERT_TRUE(product);
    // Taken out of its statement: no holder to put a shift into.
    product->setParent(nullptr);
    product->setContainerField(nullptr);
    // Counted before the visit, so that a shift built for the rewrite and then left behind would
    // show in the last check.
    const size_t shifts = testProgram().list<KoLShift>().entries();
    // Keeps what the visit writes to stderr out of the test output; its text is not checked.
    testing::internal::CaptureStderr();
    {
        // The inner scope ends the visitor and the pass before the checks, so any clean-up in
        // their destructors is done by then.
        KoOerProfiler pass;
        KoOerVisitor visitor(pass, context);
        product->accept(visitor);
    }
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(testProgram().list<KoMult>().contains(product));
    EXPECT_EQ(context.counts.shiftRewrites, 0u);
    EXPECT_EQ(testProgram().list<KoLShift>().entries(), shifts);
}

// Compiles the program before and after the pass and compares what both print. The loop makes the
// narrow variables wrap: c is 3 at k = 259, and s is 5 at k = 21847. The term `c * 8 - 5000 > 0`
// guards the type of the result: c * 8 is at most 2040, so it is 0 in int arithmetic, but an
// unsigned shift would wrap and make it 1.
TEST_F(PassFixture, ShiftsPrintWhatTheProductsPrint) {
    const std::string program =
        "int printf(const char *, ...);\n"
        "int main(void)\n{\n"
        "    unsigned char c;\n    unsigned short s;\n    unsigned long l;\n"
        "    long sum;\n    int k;\n"
        "    sum = 0;\n"
        "    for (k = 0; k < 70000; k = k + 7) {\n"
        "        c = k;\n        s = k * 3;\n        l = k * 40503;\n"
        "        sum = sum + c * 16 + c / 4 + c / 256 + s * 256 + s / 64 + (long)(l * 65536 % 1000)"
        " + (long)(l / 32 % 1000) + (c * 8 - 5000 > 0);\n"
        "    }\n"
        "    printf(\"%ld\\n\", sum);\n    return 0;\n}\n";
    // The name given here must match the one gcc gets below, which reads the unchanged source from
    // disk.
    KoFile* file = parse(program, "shifts.c");
    EXPECT_EQ(runOnce(KoOerProfiler()), 1);
    SourceText shifted;
    file->printSource(shifted);
    // Without a shift in the text the comparison at the end would prove nothing about the
    // rewriting.
    EXPECT_NE(shifted.str().find("<<"), std::string::npos) << shifted.str();
    writeFile("shifted.c", shifted.str());
    ASSERT_EQ(runProgram({"gcc", "-w", "-o", "original", "shifts.c"}).exitCode, 0);
    RunResult build = runProgram({"gcc", "-w", "-o", "shifted", "shifted.c"});
    ASSERT_EQ(build.exitCode, 0) << build.err << shifted.str();
    EXPECT_EQ(runProgram({"./shifted"}).out, runProgram({"./original"}).out) << shifted.str();
}

} // namespace
