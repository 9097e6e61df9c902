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

// One row of the table. The name keys the result maps and is read back as a single blank-delimited
// word, so it must be unique and free of blanks.
struct CompileCase {
    const char* name;
    // Pasted into a cast to double, so it must have an arithmetic value and use only what
    // programHead declares.
    const char* original;
    // Returns a new tree that the test deletes. The variable names must match those in the
    // original text, as both are compiled against the same declarations.
    std::function<KoExpression*(Scope&)> build;
};

// Name and value must agree with the enum in programHead, because the printed text may refer to
// RED by name.
KoCste* enumerator() {
    auto* constant = new KoCste(testProgram(), 0);
    constant->setEnumValue(new KoEnumValue(testProgram(), "RED", 2));
    return constant;
}

// Takes the literal with its quotes, as it stands in the source.
KoCste* character(const char* text) {
    auto* constant = new KoCste(testProgram(), 0);
    constant->parseCharacter(text);
    return constant;
}

// An element access is a dereferenced sum, as C defines it, so base and index may come in either
// order: i[a] with i = 2 gives a[2], which is 3.
KoCallAddress* element(KoExpression* base, KoExpression* index) {
    return KoCallAddress::makeElementAccess(new KoAdd(testProgram(), base, index));
}

// Uses the same node as element(), only without a sum in it, so the printer has to choose between
// the star and the bracket form.
KoCallAddress* deref(KoExpression* pointer) {
    return KoCallAddress::makeElementAccess(pointer);
}

// There is no separate arrow node: p->f is the field f of the dereferenced p.
KoCallField* arrow(KoExpression* pointer, const char* member) {
    return new KoCallField(testProgram(), member, deref(pointer));
}

// Values given in the comments below follow from the state that reset() in programHead sets before
// every evaluation: a[k] = k + 1, i = 2, x = 7, y = -3, c = 1, p = a + 1, q = a + 4.
const CompileCase cases[] = {
    {"AssignmentInComparison", "(c = next()) != -1",
     [](Scope& s) -> KoExpression* {
         // next() first returns 3, so c becomes 3 and the value is 1. Without the parentheses c
         // would take the result of the comparison, 1.
         return new KoNotEqual(testProgram(),
                               new KoAssignment(testProgram(), s.var("c"), callOf(s.var("next"), {})),
                               negated(decimal("1")));
     }},
    {"StoreThroughCastAddress", "*(volatile unsigned long*)addr = 1",
     [](Scope& s) -> KoExpression* {
         // addr holds the address of mem[1], so the store shows as 1 in the report's first mem
         // column and leaves the second at 0.
         auto* type = new KoPointer(testProgram(), typeNamed("unsigned long", KoQualifiedType::Volatile));
         return new KoAssignment(testProgram(), deref(new KoCast(testProgram(), s.var("addr"), type)),
                                 decimal("1"));
     }},
    {"MinusNegativeConstant", "x - -5",
     [](Scope& s) -> KoExpression* { return new KoMinus(testProgram(), s.var("x"), negated(decimal("5"))); }},
    {"MinusNegation", "x - -y",
     [](Scope& s) -> KoExpression* {
         // The two signs must stay apart, since C reads -- as a decrement. The value is 7 - 3 = 4.
         return new KoMinus(testProgram(), s.var("x"), new KoUminus(testProgram(), s.var("y")));
     }},
    {"FloatingDivision", "1.0/3",
     [](Scope&) -> KoExpression* { return new KoDiv(testProgram(), floating("1.0"), decimal("3")); }},
    {"FloatSuffix", "f * 0.1f + d",
     [](Scope& s) -> KoExpression* {
         // A lost f suffix would turn the product into a double one, and the 17 printed digits
         // would differ.
         return new KoAdd(testProgram(), new KoMult(testProgram(), s.var("f"), floating("0.1f")), s.var("d"));
     }},
    {"FoldedFloat", "1.0f/3",
     [](Scope&) -> KoExpression* { return new KoCsteFloat(testProgram(), 1.0f / 3); }},
    {"CompoundOnElementWithIncrement", "a[i++] += 1",
     [](Scope& s) -> KoExpression* {
         // a[2] goes from 3 to 4 and i from 2 to 3. Written out as a plain assignment, i would be
         // raised twice.
         return compound<KoAdd>(element(s.var("a"), new KoPostPlusPlus(testProgram(), s.var("i"))),
                                decimal("1"));
     }},
    {"CompoundOnElementWithCall", "a[next()] *= 3",
     [](Scope& s) -> KoExpression* {
         // next() gives 3, so a[3] goes from 4 to 12 and counter ends at 1; a second call would
         // leave it at 2.
         return compound<KoMult>(element(s.var("a"), callOf(s.var("next"), {})), decimal("3"));
     }},
    {"CompoundPlain", "x <<= 2",
     [](Scope& s) -> KoExpression* { return compound<KoLShift>(s.var("x"), decimal("2")); }},
    {"DereferenceOfSumWithConstantFirst", "*(1+p)",
     [](Scope& s) -> KoExpression* { return deref(new KoAdd(testProgram(), decimal("1"), s.var("p"))); }},
    {"DereferenceOfAddress", "*&x",
     [](Scope& s) -> KoExpression* { return deref(new KoReference(testProgram(), s.var("x"))); }},
    {"DereferenceOfConditional", "*(c?p:q)",
     [](Scope& s) -> KoExpression* {
         // c is 1, so this reads *p, which is 2. Without parentheses the star would apply to c,
         // which is no pointer.
         return deref(new KoQuestion(testProgram(), s.var("c"), s.var("p"), s.var("q")));
     }},
    {"ArrowOfAddress", "(&s)->f",
     [](Scope& s) -> KoExpression* { return arrow(new KoReference(testProgram(), s.var("s")), "f"); }},
    {"StoreThroughConditional", "*(c?p:q) = 9",
     [](Scope& s) -> KoExpression* {
         // The same choice as a target: a[1] must become 9.
         return new KoAssignment(testProgram(),
                                 deref(new KoQuestion(testProgram(), s.var("c"), s.var("p"), s.var("q"))),
                                 decimal("9"));
     }},
    {"RegroupedOffsets", "*(p + i - 1)",
     [](Scope& s) -> KoExpression* {
         // The pointer sits two levels down in the sum. However the printer splits it into base
         // and index, it must reach a[2], which is 3.
         return deref(
             new KoMinus(testProgram(), new KoAdd(testProgram(), s.var("p"), s.var("i")), decimal("1")));
     }},
    {"NegativeOffset", "*(q - i)",
     [](Scope& s) -> KoExpression* { return deref(new KoMinus(testProgram(), s.var("q"), s.var("i"))); }},
    {"IndexFirst", "i[a]", [](Scope& s) -> KoExpression* { return element(s.var("i"), s.var("a")); }},
    {"NestedElements", "m[i][1]",
     [](Scope& s) -> KoExpression* { return element(element(s.var("m"), s.var("i")), decimal("1")); }},
    {"NegatedEnumerator", "x * -RED",
     [](Scope& s) -> KoExpression* { return new KoMult(testProgram(), s.var("x"), negated(enumerator())); }},
    {"MinusNegatedEnumerator", "x - -RED",
     [](Scope& s) -> KoExpression* { return new KoMinus(testProgram(), s.var("x"), negated(enumerator())); }},
    {"CharacterEscape", "ch == '\\xff'",
     [](Scope& s) -> KoExpression* { return new KoEqual(testProgram(), s.var("ch"), character("'\\xff'")); }},
    {"OctalAndHex", "017 + 0x1F + 10UL",
     [](Scope&) -> KoExpression* {
         // The three notations add up to 15 + 31 + 10 = 56.
         auto* octal = new KoCste(testProgram(), 0);
         octal->parseOctal("017");
         return new KoAdd(testProgram(), new KoAdd(testProgram(), octal, hex("0x1F")), decimal("10UL"));
     }},
    {"UnsignedWrap", "4294967295u + x",
     [](Scope& s) -> KoExpression* { return new KoAdd(testProgram(), decimal("4294967295u"), s.var("x")); }},
    {"SmallestInt", "(-2147483647-1) / 2",
     [](Scope&) -> KoExpression* {
         // C has no int literal for this value, because 2147483648 doesn't fit an int, so the
         // source text writes it as a difference. Half of it is -1073741824.
         return new KoDiv(testProgram(), new KoCste(testProgram(), INT32_MIN), decimal("2"));
     }},
    {"CastThenAdd", "(unsigned char)300 + 1",
     [](Scope&) -> KoExpression* {
         return new KoAdd(testProgram(),
                          new KoCast(testProgram(), decimal("300"), typeNamed("unsigned char")),
                          decimal("1"));
     }},
    {"CastOfProduct", "(int)(d * 3)",
     [](Scope& s) -> KoExpression* {
         // d * 3 is 7.5, which the cast cuts to 7. Without the parentheses the cast would take d
         // alone and give 2 * 3 = 6.
         return new KoCast(testProgram(), new KoMult(testProgram(), s.var("d"), decimal("3")),
                           typeNamed("int"));
     }},
    {"CastOfAssignment", "(char)(x = 300)",
     [](Scope& s) -> KoExpression* {
         // The cast narrows only the result, to 44; x itself must keep 300.
         return new KoCast(testProgram(), new KoAssignment(testProgram(), s.var("x"), decimal("300")),
                           typeNamed("char"));
     }},
    {"IncrementsAndDecrements", "x++ + ++y - (i-- - --c)",
     [](Scope& s) -> KoExpression* {
         // Works out as 7 + -2 - (2 - 0) = 3. Each operator changes a variable of its own, so the
         // result doesn't depend on the order of evaluation, which C leaves open.
         return new KoMinus(testProgram(),
                            new KoAdd(testProgram(), new KoPostPlusPlus(testProgram(), s.var("x")),
                                      new KoForePlusPlus(testProgram(), s.var("y"))),
                            new KoMinus(testProgram(), new KoPostMinusMinus(testProgram(), s.var("i")),
                                        new KoForeMinusMinus(testProgram(), s.var("c"))));
     }},
    {"IncrementOfElement", "a[2]++ + --*p",
     [](Scope& s) -> KoExpression* {
         // a[2] gives 3 and becomes 4; *p is a[1], which drops from 2 to 1 first, so the sum is 4.
         return new KoAdd(testProgram(), new KoPostPlusPlus(testProgram(), element(s.var("a"), decimal("2"))),
                          new KoForeMinusMinus(testProgram(), deref(s.var("p"))));
     }},
    {"SizeOf", "sizeof(int) + sizeof x",
     [](Scope& s) -> KoExpression* {
         // Covers both forms of the node, one built from a type and one from an expression.
         return new KoAdd(testProgram(), new KoSizeOf(testProgram(), testProgram().basicType("int")),
                          new KoSizeOf(testProgram(), s.var("x")));
     }},
    {"Conditional", "c ? x : y > 0 ? y : -y",
     [](Scope& s) -> KoExpression* {
         return new KoQuestion(testProgram(), s.var("c"), s.var("x"),
                               new KoQuestion(testProgram(),
                                              new KoGreater(testProgram(), s.var("y"), decimal("0")),
                                              s.var("y"), new KoUminus(testProgram(), s.var("y"))));
     }},
    {"AssignmentInConditional", "c ? (x = 1) : (y = 2)",
     [](Scope& s) -> KoExpression* {
         // Only x changes, to 1. The second assignment needs its parentheses: without them C would
         // take the whole conditional as the left side and refuse to compile.
         return new KoQuestion(testProgram(), s.var("c"),
                               new KoAssignment(testProgram(), s.var("x"), decimal("1")),
                               new KoAssignment(testProgram(), s.var("y"), decimal("2")));
     }},
    {"ChainedAssignment", "x = y = c + 4",
     [](Scope& s) -> KoExpression* {
         // The inner assignment is the value of the outer one, so y and then x become 5.
         return new KoAssignment(
             testProgram(), s.var("x"),
             new KoAssignment(testProgram(), s.var("y"), new KoAdd(testProgram(), s.var("c"), decimal("4"))));
     }},
    {"BitsAndLogic", "(x << 2 | y >> 1) && !c || ~x ^ y & 6",
     [](Scope& s) -> KoExpression* {
         // !c is 0, so the left side of || fails and the right side decides: ~7 is -8, -3 & 6 is
         // 4, and -8 ^ 4 is -4, which makes the value 1.
         return new KoOrOr(
             testProgram(),
             new KoAndAnd(testProgram(),
                          new KoOr(testProgram(), new KoLShift(testProgram(), s.var("x"), decimal("2")),
                                   new KoRShift(testProgram(), s.var("y"), decimal("1"))),
                          new KoNot(testProgram(), s.var("c"))),
             new KoXor(testProgram(), new KoComplement(testProgram(), s.var("x")),
                       new KoAnd(testProgram(), s.var("y"), decimal("6"))));
     }},
    {"Comparisons", "(x < y) + (x <= y) * 2 + (x >= y) * 4 + (x > y) * 8 + (x == 7) * 16 + x % 3",
     [](Scope& s) -> KoExpression* {
         // The weights let each comparison be told from the others in the sum. With x = 7 and y =
         // -3 it is 4 + 8 + 16, plus 1 from the remainder: 29.
         return new KoAdd(
             testProgram(),
             new KoAdd(
                 testProgram(),
                 new KoAdd(
                     testProgram(),
                     new KoAdd(testProgram(),
                               new KoAdd(testProgram(), new KoLower(testProgram(), s.var("x"), s.var("y")),
                                         new KoMult(testProgram(),
                                                    new KoLowerEq(testProgram(), s.var("x"), s.var("y")),
                                                    decimal("2"))),
                               new KoMult(testProgram(),
                                          new KoGreaterEq(testProgram(), s.var("x"), s.var("y")),
                                          decimal("4"))),
                     new KoMult(testProgram(), new KoGreater(testProgram(), s.var("x"), s.var("y")),
                                decimal("8"))),
                 new KoMult(testProgram(), new KoEqual(testProgram(), s.var("x"), decimal("7")),
                            decimal("16"))),
             new KoModulo(testProgram(), s.var("x"), decimal("3")));
     }},
    {"NegatedSum", "-(x + y)",
     [](Scope& s) -> KoExpression* {
         // Gives -(7 - 3) = -4; without the parentheses it would be -7 - 3 = -10.
         return new KoUminus(testProgram(), new KoAdd(testProgram(), s.var("x"), s.var("y")));
     }},
    {"Call", "twice(x + 1) - twice(a[1])",
     [](Scope& s) -> KoExpression* {
         return new KoMinus(testProgram(),
                            callOf(s.var("twice"), {new KoAdd(testProgram(), s.var("x"), decimal("1"))}),
                            callOf(s.var("twice"), {element(s.var("a"), decimal("1"))}));
     }},
    {"CallThroughPointer", "(*fp)(x)",
     [](Scope& s) -> KoExpression* { return callOf(deref(s.var("fp")), {s.var("x")}); }},
    {"CallThroughIndexedPointer", "fps[i << 1 & 1](x)",
     [](Scope& s) -> KoExpression* {
         // 2 << 1 & 1 is 0, so the call goes to twice and gives 14.
         return callOf(element(s.var("fps"),
                               new KoAnd(testProgram(), new KoLShift(testProgram(), s.var("i"), decimal("1")),
                                         decimal("1"))),
                       {s.var("x")});
     }},
    {"CallThroughCast", "((fn)vp)(x)",
     [](Scope& s) -> KoExpression* {
         // vp points to thrice, so the value is 21. The cast must be in parentheses, since the
         // call binds tighter and would otherwise apply to vp itself. The type prints as the
         // typedef name fn from programHead.
         return callOf(new KoCast(testProgram(), s.var("vp"),
                                  new KoQualifiedType(testProgram(), KoQualifiedType::None,
                                                      new KoTaggedType(testProgram(), "fn", nullptr))),
                       {s.var("x")});
     }},
    {"MemberAccesses", "s.f + ps->g[1]",
     [](Scope& s) -> KoExpression* {
         // ps points to s, so the two accesses read the same struct: 5 + 2 = 7.
         return new KoAdd(testProgram(), new KoCallField(testProgram(), "f", s.var("s")),
                          element(arrow(s.var("ps"), "g"), decimal("1")));
     }},
    {"AddressComparison", "&a[2] == p + 1",
     [](Scope& s) -> KoExpression* {
         return new KoEqual(testProgram(), new KoReference(testProgram(), element(s.var("a"), decimal("2"))),
                            new KoAdd(testProgram(), s.var("p"), decimal("1")));
     }},
    {"StringIndex", "\"a<b\"[1] + 0",
     [](Scope&) -> KoExpression* {
         // The string constant is built with its quotes included. Element 1 is '<', which must
         // reach the C text as it is and not as an XML entity.
         return new KoAdd(testProgram(), element(new KoCsteString(testProgram(), "\"a<b\""), decimal("1")),
                          decimal("0"));
     }},
};

// Start of the generated program, left open inside main so that the test can append its calls.
// reset() restores all variables that the cases change, and report() prints the value followed by
// that state, so a lost or doubled side effect shows even where the value agrees. Pointers are
// printed as offsets from a. 17 digits for double and 9 for float are enough to tell any two
// different values apart. A new case that changes another variable needs it in both functions.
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

// A file that can't be opened reads as an empty string.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class PrintedC : public ::testing::Test {
protected:
    // Must be declared before folder_, which is initialised from it; members are initialised in
    // the order of declaration.
    TestSupport::ScratchFolder scratch_{"kelvane-expr"};
    const fs::path folder_ = scratch_.path();
};

// Puts all cases into a single program, so gcc runs once; in return, one case that doesn't compile
// fails the whole test.
TEST_F(PrintedC, CompilesAndMeansWhatTheSourceMeant) {
    std::ostringstream program;
    program << programHead;
    std::map<std::string, std::string> printed;
    for (const CompileCase& c : cases) {
        Scope scope;
        KoExpression* e = c.build(scope);
        // The text is taken before the tree is deleted and kept for the message of a failed
        // comparison.
        printed[c.name] = cTextOf(e);
        delete e;
        // The expression is an argument of report(), so its side effects are complete before the
        // body prints the variables. The second reset() undoes them for the printed form.
        program << "    reset(); report(\"" << c.name << "\", \"source\", (double)(" << c.original << "));\n";
        program << "    reset(); report(\"" << c.name << "\", \"printed\", (double)(" << printed[c.name]
                << "));\n";
    }
    program << "    return 0;\n}\n";
    const fs::path source = folder_ / "check.c";
    const fs::path binary = folder_ / "check";
    const fs::path output = folder_ / "output.txt";
    // The temporary stream closes at the end of this statement, so the source is complete on disk
    // before gcc reads it.
    std::ofstream(source) << program.str();

    Process::RunOptions compile;
    compile.errorPath = (folder_ / "gcc.txt").string();
    // Warnings are switched off because only errors matter here. On failure the message carries
    // both gcc's output and the program.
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
        // What is left after the name and the form is the value and the whole state, compared as
        // one text.
        std::getline(fields, rest);
        // The source line of a case is printed before its printed line, so its result is stored by
        // the time it is looked up.
        if (form == "source") {
            source_results[name] = rest;
        } else {
            EXPECT_EQ(rest, source_results[name]) << name << ": printed as " << printed[name];
            ++compared;
        }
    }
    // Catches output that stops early, where the missing cases would otherwise pass without a
    // comparison.
    EXPECT_EQ(compared, std::size(cases));
}

} // namespace
