// The printed C of every expression kind compiles and means what the source meant: each expression of
// the table is built as the parser builds it, printed, and compiled with gcc next to the original text
// in one program that evaluates both from the same starting state and prints the value and every
// variable after each; both lines must agree.
#include "ExpressionBuilders.h"
#include "Process.h"
#include "TestProgram.h"
#include "TestSupport/ScratchFolder.h"
#include "model/KoEnumValue.h"
#include "model/KoTaggedType.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct CompileCase {
    const char* name;
    const char* original;
    std::function<KoExpression*(Scope&)> build;
};

KoCste* enumerator() {
    auto* constant = new KoCste(0);
    constant->setEnumValue(new KoEnumValue("RED", 2));
    return constant;
}

KoCste* character(const char* text) {
    auto* constant = new KoCste(0);
    constant->parseCharacter(text);
    return constant;
}

KoCallAddress* element(KoExpression* base, KoExpression* index) {
    return KoCallAddress::makeElementAccess(new KoAdd(base, index));
}

KoCallAddress* deref(KoExpression* pointer) {
    return KoCallAddress::makeElementAccess(pointer);
}

KoCallField* arrow(KoExpression* pointer, const char* member) {
    return new KoCallField(member, deref(pointer));
}

const CompileCase cases[] = {
    {"AssignmentInComparison", "(c = next()) != -1",
     [](Scope& s) -> KoExpression* {
         return new KoNotEqual(new KoAssignment(s.var("c"), callOf(s.var("next"), {})),
                               negated(decimal("1")));
     }},
    {"StoreThroughCastAddress", "*(volatile unsigned long*)addr = 1",
     [](Scope& s) -> KoExpression* {
         auto* type = new KoPointer(typeNamed("unsigned long", KoQualifiedType::Volatile));
         return new KoAssignment(deref(new KoCast(s.var("addr"), type)), decimal("1"));
     }},
    {"MinusNegativeConstant", "x - -5",
     [](Scope& s) -> KoExpression* { return new KoMinus(s.var("x"), negated(decimal("5"))); }},
    {"MinusNegation", "x - -y",
     [](Scope& s) -> KoExpression* { return new KoMinus(s.var("x"), new KoUminus(s.var("y"))); }},
    {"FloatingDivision", "1.0/3",
     [](Scope&) -> KoExpression* { return new KoDiv(floating("1.0"), decimal("3")); }},
    {"FloatSuffix", "f * 0.1f + d",
     [](Scope& s) -> KoExpression* {
         return new KoAdd(new KoMult(s.var("f"), floating("0.1f")), s.var("d"));
     }},
    {"FoldedFloat", "1.0f/3", [](Scope&) -> KoExpression* { return new KoCsteFloat(1.0f / 3); }},
    {"CompoundOnElementWithIncrement", "a[i++] += 1",
     [](Scope& s) -> KoExpression* {
         return compound<KoAdd>(element(s.var("a"), new KoPostPlusPlus(s.var("i"))), decimal("1"));
     }},
    {"CompoundOnElementWithCall", "a[next()] *= 3",
     [](Scope& s) -> KoExpression* {
         return compound<KoMult>(element(s.var("a"), callOf(s.var("next"), {})), decimal("3"));
     }},
    {"CompoundPlain", "x <<= 2",
     [](Scope& s) -> KoExpression* { return compound<KoLShift>(s.var("x"), decimal("2")); }},
    {"DereferenceOfSumWithConstantFirst", "*(1+p)",
     [](Scope& s) -> KoExpression* { return deref(new KoAdd(decimal("1"), s.var("p"))); }},
    {"DereferenceOfAddress", "*&x",
     [](Scope& s) -> KoExpression* { return deref(new KoReference(s.var("x"))); }},
    {"DereferenceOfConditional", "*(c?p:q)",
     [](Scope& s) -> KoExpression* { return deref(new KoQuestion(s.var("c"), s.var("p"), s.var("q"))); }},
    {"ArrowOfAddress", "(&s)->f",
     [](Scope& s) -> KoExpression* { return arrow(new KoReference(s.var("s")), "f"); }},
    {"StoreThroughConditional", "*(c?p:q) = 9",
     [](Scope& s) -> KoExpression* {
         return new KoAssignment(deref(new KoQuestion(s.var("c"), s.var("p"), s.var("q"))), decimal("9"));
     }},
    {"RegroupedOffsets", "*(p + i - 1)",
     [](Scope& s) -> KoExpression* {
         return deref(new KoMinus(new KoAdd(s.var("p"), s.var("i")), decimal("1")));
     }},
    {"NegativeOffset", "*(q - i)",
     [](Scope& s) -> KoExpression* { return deref(new KoMinus(s.var("q"), s.var("i"))); }},
    {"IndexFirst", "i[a]", [](Scope& s) -> KoExpression* { return element(s.var("i"), s.var("a")); }},
    {"NestedElements", "m[i][1]",
     [](Scope& s) -> KoExpression* { return element(element(s.var("m"), s.var("i")), decimal("1")); }},
    {"NegatedEnumerator", "x * -RED",
     [](Scope& s) -> KoExpression* { return new KoMult(s.var("x"), negated(enumerator())); }},
    {"MinusNegatedEnumerator", "x - -RED",
     [](Scope& s) -> KoExpression* { return new KoMinus(s.var("x"), negated(enumerator())); }},
    {"CharacterEscape", "ch == '\\xff'",
     [](Scope& s) -> KoExpression* { return new KoEqual(s.var("ch"), character("'\\xff'")); }},
    {"OctalAndHex", "017 + 0x1F + 10UL",
     [](Scope&) -> KoExpression* {
         auto* octal = new KoCste(0);
         octal->parseOctal("017");
         return new KoAdd(new KoAdd(octal, hex("0x1F")), decimal("10UL"));
     }},
    {"UnsignedWrap", "4294967295u + x",
     [](Scope& s) -> KoExpression* { return new KoAdd(decimal("4294967295u"), s.var("x")); }},
    {"SmallestInt", "(-2147483647-1) / 2",
     [](Scope&) -> KoExpression* { return new KoDiv(new KoCste(INT32_MIN), decimal("2")); }},
    {"CastThenAdd", "(unsigned char)300 + 1",
     [](Scope&) -> KoExpression* {
         return new KoAdd(new KoCast(decimal("300"), typeNamed("unsigned char")), decimal("1"));
     }},
    {"CastOfProduct", "(int)(d * 3)",
     [](Scope& s) -> KoExpression* {
         return new KoCast(new KoMult(s.var("d"), decimal("3")), typeNamed("int"));
     }},
    {"CastOfAssignment", "(char)(x = 300)",
     [](Scope& s) -> KoExpression* {
         return new KoCast(new KoAssignment(s.var("x"), decimal("300")), typeNamed("char"));
     }},
    {"IncrementsAndDecrements", "x++ + ++y - (i-- - --c)",
     [](Scope& s) -> KoExpression* {
         return new KoMinus(new KoAdd(new KoPostPlusPlus(s.var("x")), new KoForePlusPlus(s.var("y"))),
                            new KoMinus(new KoPostMinusMinus(s.var("i")), new KoForeMinusMinus(s.var("c"))));
     }},
    {"IncrementOfElement", "a[2]++ + --*p",
     [](Scope& s) -> KoExpression* {
         return new KoAdd(new KoPostPlusPlus(element(s.var("a"), decimal("2"))),
                          new KoForeMinusMinus(deref(s.var("p"))));
     }},
    {"SizeOf", "sizeof(int) + sizeof x",
     [](Scope& s) -> KoExpression* {
         return new KoAdd(new KoSizeOf(testProgram().basicType("int")), new KoSizeOf(s.var("x")));
     }},
    {"Conditional", "c ? x : y > 0 ? y : -y",
     [](Scope& s) -> KoExpression* {
         return new KoQuestion(
             s.var("c"), s.var("x"),
             new KoQuestion(new KoGreater(s.var("y"), decimal("0")), s.var("y"), new KoUminus(s.var("y"))));
     }},
    {"AssignmentInConditional", "c ? (x = 1) : (y = 2)",
     [](Scope& s) -> KoExpression* {
         return new KoQuestion(s.var("c"), new KoAssignment(s.var("x"), decimal("1")),
                               new KoAssignment(s.var("y"), decimal("2")));
     }},
    {"ChainedAssignment", "x = y = c + 4",
     [](Scope& s) -> KoExpression* {
         return new KoAssignment(s.var("x"),
                                 new KoAssignment(s.var("y"), new KoAdd(s.var("c"), decimal("4"))));
     }},
    {"BitsAndLogic", "(x << 2 | y >> 1) && !c || ~x ^ y & 6",
     [](Scope& s) -> KoExpression* {
         return new KoOrOr(new KoAndAnd(new KoOr(new KoLShift(s.var("x"), decimal("2")),
                                                 new KoRShift(s.var("y"), decimal("1"))),
                                        new KoNot(s.var("c"))),
                           new KoXor(new KoComplement(s.var("x")), new KoAnd(s.var("y"), decimal("6"))));
     }},
    {"Comparisons", "(x < y) + (x <= y) * 2 + (x >= y) * 4 + (x > y) * 8 + (x == 7) * 16 + x % 3",
     [](Scope& s) -> KoExpression* {
         return new KoAdd(
             new KoAdd(new KoAdd(new KoAdd(new KoAdd(new KoLower(s.var("x"), s.var("y")),
                                                     new KoMult(new KoLowerEq(s.var("x"), s.var("y")),
                                                                decimal("2"))),
                                           new KoMult(new KoGreaterEq(s.var("x"), s.var("y")), decimal("4"))),
                                 new KoMult(new KoGreater(s.var("x"), s.var("y")), decimal("8"))),
                       new KoMult(new KoEqual(s.var("x"), decimal("7")), decimal("16"))),
             new KoModulo(s.var("x"), decimal("3")));
     }},
    {"NegatedSum", "-(x + y)",
     [](Scope& s) -> KoExpression* { return new KoUminus(new KoAdd(s.var("x"), s.var("y"))); }},
    {"Call", "twice(x + 1) - twice(a[1])",
     [](Scope& s) -> KoExpression* {
         return new KoMinus(callOf(s.var("twice"), {new KoAdd(s.var("x"), decimal("1"))}),
                            callOf(s.var("twice"), {element(s.var("a"), decimal("1"))}));
     }},
    {"CallThroughPointer", "(*fp)(x)",
     [](Scope& s) -> KoExpression* { return callOf(deref(s.var("fp")), {s.var("x")}); }},
    {"CallThroughIndexedPointer", "fps[i << 1 & 1](x)",
     [](Scope& s) -> KoExpression* {
         return callOf(element(s.var("fps"), new KoAnd(new KoLShift(s.var("i"), decimal("1")), decimal("1"))),
                       {s.var("x")});
     }},
    {"CallThroughCast", "((fn)vp)(x)",
     [](Scope& s) -> KoExpression* {
         return callOf(new KoCast(s.var("vp"), new KoQualifiedType(KoQualifiedType::None,
                                                                   new KoTaggedType("fn", nullptr))),
                       {s.var("x")});
     }},
    {"MemberAccesses", "s.f + ps->g[1]",
     [](Scope& s) -> KoExpression* {
         return new KoAdd(new KoCallField("f", s.var("s")), element(arrow(s.var("ps"), "g"), decimal("1")));
     }},
    {"AddressComparison", "&a[2] == p + 1",
     [](Scope& s) -> KoExpression* {
         return new KoEqual(new KoReference(element(s.var("a"), decimal("2"))),
                            new KoAdd(s.var("p"), decimal("1")));
     }},
    {"StringIndex", "\"a<b\"[1] + 0",
     [](Scope&) -> KoExpression* {
         return new KoAdd(element(new KoCsteString("\"a<b\""), decimal("1")), decimal("0"));
     }},
};

const char* const programHead = R"(#include <stdio.h>
#include <string.h>
typedef int (*fn)(int);
enum { RED = 2 };
struct S { int f; int g[3]; };
int a[8], m[3][2], i, x, y, c, counter, *p, *q;
unsigned long addr;
volatile unsigned long mem[4];
char ch;
double d;
float f;
struct S s, *ps;
void *vp;
static int twice(int v) { return 2 * v; }
static int thrice(int v) { return 3 * v; }
int (*fp)(int), (*fps[2])(int);
static int next(void) { static const int values[] = {3, 5, -1}; return values[counter++ % 3]; }
static void reset(void)
{
    for (int k = 0; k < 8; ++k) a[k] = k + 1;
    for (int k = 0; k < 6; ++k) m[k / 2][k % 2] = 10 * k;
    i = 2; x = 7; y = -3; c = 1; counter = 0; p = a + 1; q = a + 4;
    memset((void*)mem, 0, sizeof mem); addr = (unsigned long)&mem[1];
    ch = (char)-1; d = 2.5; f = 0.1f;
    s.f = 5; s.g[0] = 1; s.g[1] = 2; s.g[2] = 3; ps = &s;
    fp = twice; fps[0] = twice; fps[1] = thrice; vp = (void*)thrice;
}
static void report(const char* name, const char* form, double value)
{
    printf("%s %s %.17g |", name, form, value);
    for (int k = 0; k < 8; ++k) printf(" %d", a[k]);
    printf(" | %d %d %d %d %d %td %td | %lu %lu | %d | %.17g %.9g | %d %d %d %d | %d %d\n", i, x, y, c, counter,
           p - a, q - a, mem[1], mem[2], ch, d, (double)f, s.f, s.g[0], s.g[1], s.g[2], m[2][1], m[1][0]);
}
int main(void)
{
)";

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class PrintedC : public ::testing::Test {
protected:
    TestSupport::ScratchFolder scratch_{"kelvane-expr"};
    const fs::path folder_ = scratch_.path();
};

TEST_F(PrintedC, CompilesAndMeansWhatTheSourceMeant) {
    std::ostringstream program;
    program << programHead;
    std::map<std::string, std::string> printed;
    for (const CompileCase& c : cases) {
        Scope scope;
        KoExpression* e = c.build(scope);
        printed[c.name] = cTextOf(e);
        delete e;
        program << "    reset(); report(\"" << c.name << "\", \"source\", (double)(" << c.original << "));\n";
        program << "    reset(); report(\"" << c.name << "\", \"printed\", (double)(" << printed[c.name]
                << "));\n";
    }
    program << "    return 0;\n}\n";
    const fs::path source = folder_ / "check.c";
    const fs::path binary = folder_ / "check";
    const fs::path output = folder_ / "output.txt";
    std::ofstream(source) << program.str();

    Process::RunOptions compile;
    compile.errorPath = (folder_ / "gcc.txt").string();
    ASSERT_EQ(Process::run({"gcc", "-std=c99", "-w", "-o", binary.string(), source.string()}, compile), 0)
        << readFile(folder_ / "gcc.txt") << "\n"
        << program.str();
    Process::RunOptions run;
    run.outputPath = output.string();
    ASSERT_EQ(Process::run({binary.string()}, run), 0);

    std::istringstream lines(readFile(output));
    std::map<std::string, std::string> source_results;
    std::string line;
    size_t compared = 0;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string name, form;
        fields >> name >> form;
        std::string rest;
        std::getline(fields, rest);
        if (form == "source") {
            source_results[name] = rest;
        } else {
            EXPECT_EQ(rest, source_results[name]) << name << ": printed as " << printed[name];
            ++compared;
        }
    }
    EXPECT_EQ(compared, std::size(cases));
}

} // namespace
