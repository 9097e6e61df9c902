// The definition passes on small functions: moving a definition into the block that holds its uses,
// turning an array used as one element into a variable, and collecting unused locals.
#include "AssignmentPassFixture.h"
#include "TestProgram.h"

#include "model/KoBlock.h"
#include "model/KoDefVar.h"
#include "model/KoFile.h"
#include "passes/KoDefVarMover.h"
#include "passes/KoDefVarRemover.h"
#include "passes/KoDefVarReplacer.h"

#include <iostream>
#include <sstream>

namespace {

// One row per table entry. Rows hold only string literals, so the tables are plain constant data
// that needs no setup before ValuesIn reads it.
struct DefinitionCase {
    // Becomes the last part of the test's name, so it must be unique within its table and use only
    // letters, digits and underscores.
    const char* name;
    // A whole file rather than a statement list, so that a row can bring its own globals,
    // prototypes and parameters.
    const char* function; // a C file defining f
    // Compared character by character, so it follows the printer's spacing: a[4] in a declaration
    // prints as "a [4]", a lone statement gains braces, and a loop or switch is followed by " ;"
    // while an if is not.
    const char* result;   // f's body printed
};

class DefinitionTest : public AssignmentPassFixture {
protected:
    // The rvalue reference lets a caller pass a temporary of a derived pass without slicing it.
    // Inside, the named parameter is one object, used both by settle and by the run after it.
    std::string run(KoProfiler&& pass, const char* function) {
        KoBlock* body = parseFunction(function);
        // A failed parse gives an empty string, which matches no expected result in the tables, so
        // the case fails at the caller's comparison.
        if (!body)
            return "";
        std::ostringstream quiet;
        // Whatever is written to std::cout from here on collects in quiet. The old buffer is kept
        // because quiet dies when this method returns, and std::cout must not point at it by then.
        std::streambuf* out = std::cout.rdbuf(quiet.rdbuf());
        settle(pass);
        // One more run after settle must report no change, so the printed body is a result the
        // pass leaves alone. EXPECT_EQ does not return on failure, so the buffer is still restored
        // below.
        EXPECT_EQ(pass.run(testProgram(), context), 0);
        std::cout.rdbuf(out);
        // The body pointer from before the pass is printed here: the pass edits the tree in place.
        return printed(body);
    }
};

// The target is the innermost block around all uses, as long as no loop body is entered. In
// OuterOfTwoNestedBlocks, t is used under if (k) and again under if (g) inside it, so it lands in
// the if (k) block and goes no deeper. Without a use there is no block to choose, and the
// definition stays.
const DefinitionCase moveCases[] = {
    {"IntoTheOnlyBranch", "int g; void f(int k) { int t; if (k) { t = 1; g = t; } }",
     "{ if (k) { int t ; (t = 1) ; (g = t) ; } }"},
    {"UsedInTheBodyStays", "int g; void f(int k) { int t; t = k; if (k) { g = t; } }",
     "{ int t ; (t = k) ; if (k) { (g = t) ; } }"},
    {"UsedInAConditionStays", "int g; void f(int k) { int t = 1; if (t) { g = 1; } }",
     "{ int t = 1 ; if (t) { (g = 1) ; } }"},
    {"ConstantInitialiserMoves", "int g; void f(int k) { int t = 5; if (k) { g = t; } }",
     "{ if (k) { int t = 5 ; (g = t) ; } }"},
    {"UnusedStays", "void f(int k) { int t; }", "{ int t ; }"},
    {"OuterOfTwoNestedBlocks", "int g; void f(int k) { int t; if (k) { t = 1; if (g) { g = t; } } }",
     "{ if (k) { int t ; (t = 1) ; if (g) { (g = t) ; } } }"},
    // A definition never moves into a loop body, where it would start afresh on every pass, and an
    // initialiser that reads variables stays where it ran.
    {"NotIntoALoopBody", "int g; void f(int n) { int t = 5; while (n) { g = g + t; t = t + 1; n = n - 1; } }",
     "{ int t = 5 ; while(n) { (g = (g+t)) ; (t = (t+1)) ; (n = (n-1)) ; } ; }"},
    {"VariableInitialiserStays", "int g; void f(int k) { int t = k; k = 2; if (k) { g = t; } }",
     "{ int t = k ; (k = 2) ; if (k) { (g = t) ; } }"},
    {"ParameterStays", "int g; void f(int k) { if (k) { g = k; } }", "{ if (k) { (g = k) ; } }"},
    // It goes first in its new block, before a definition whose initialiser reads it.
    {"BeforeAnInitialiserThatReadsIt", "int g; void f(int k) { int x = 2; if (k) { int y = x; g = y; } }",
     "{ if (k) { int x = 2 ; int y = x ; (g = y) ; } }"},
    // Selectors, returns and loop headers use it in the block around their statement.
    {"UsedInASelectorStays",
     "int g; void f(int k) { int x = 7; if (k) { g = 0; } else { x = 8; } switch (x) { case 7: g = 1; } }",
     "{ int x = 7 ; if (k) { (g = 0) ; } else{ (x = 8) ; } switch(x) { case 7: { (g = 1) ; } } ; }"},
    {"UsedInAReturnStays", "int f(int k) { int x = 5; if (k) { x = 1; } return x; }",
     "{ int x = 5 ; if (k) { (x = 1) ; } return(x) ; }"},
    {"IntoTheBlockOfItsOnlyReturn", "int f(int k) { int x = 5; if (k) { return x; } return 0; }",
     "{ if (k) { int x = 5 ; return(x) ; } return(0) ; }"},
    {"UsedInALoopHeaderStays",
     "int g; void f(int k) { int i; if (k) { g = 1; } for (i = 0; i < k; i++) g++; }",
     "{ int i ; if (k) { (g = 1) ; } for((i = 0); (i<k); (((i))++)) { (((g))++) ; } ; }"},
    {"AroundTheLoopThatUsesIt",
     "int g; void f(int k) { int t = 0; if (k) { while (g) { t = t + 1; g = t; } } }",
     "{ if (k) { int t = 0 ; while(g) { (t = (t+1)) ; (g = t) ; } ; } }"},
    // A pointer may reach the variable outside the block it would move into.
    {"AddressTakenStays", "int *p; void f(int k) { int t; if (k) { t = 4; p = &t; } }",
     "{ int t ; if (k) { (t = 4) ; (p = &t) ; } }"},
    {"ElementAddressTakenStays", "int *p; void f(int k) { int a[2]; if (k) { a[0] = 4; p = &a[1]; } }",
     "{ int a [2] ; if (k) { (a[0] = 4) ; (p = &a[1]) ; } }"},
    {"DecayingArrayStays", "int *p; void f(int k) { int a[2]; if (k) { a[0] = 4; p = a; } }",
     "{ int a [2] ; if (k) { (a[0] = 4) ; (p = a) ; } }"},
};

// A class for each table ties its rows to one pass, since an instantiation feeds every TEST_P of
// its class.
class MoveTest : public DefinitionTest, public ::testing::WithParamInterface<DefinitionCase> {};

TEST_P(MoveTest, NarrowsTheScope) {
    // The temporary pass lives until the whole expression ends, so it outlasts run, and each row
    // starts with a fresh one. Because run returns a std::string, the comparison is of text, not
    // of pointers.
    EXPECT_EQ(run(KoDefVarMover(), GetParam().function), GetParam().result);
}

// The lambda replaces the default numbering, so the first row is reported as
// Functions/MoveTest.NarrowsTheScope/IntoTheOnlyBranch.
INSTANTIATE_TEST_SUITE_P(Functions, MoveTest, ::testing::ValuesIn(moveCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The array gives way only if every use reads the same complete element and its subscript keeps
// its value between them. In OneElementRead both a[2] become a, so a[2] + 1 prints as (a+1). In
// TwoLevels m[1][2] names an int, but m[1] alone is still an array of three, so OneLevelOfTwo
// keeps m.
const DefinitionCase arrayCases[] = {
    {"OneElementRead", "int y; int z; void f(void) { int a[4]; y = a[2]; z = a[2] + 1; }",
     "{ int a ; (y = a) ; (z = (a+1)) ; }"},
    {"ElementWritten", "int y; void f(void) { int a[4]; a[2] = 5; y = a[2]; }",
     "{ int a [4] ; (a[2] = 5) ; (y = a[2]) ; }"},
    {"TwoElements", "int y; int z; void f(void) { int a[4]; y = a[1]; z = a[2]; }",
     "{ int a [4] ; (y = a[1]) ; (z = a[2]) ; }"},
    {"VariableSubscript", "int y; int z; void f(int i) { int a[4]; y = a[i]; z = a[i]; }",
     "{ int a ; (y = a) ; (z = a) ; }"},
    {"SubscriptWritten", "int y; int z; void f(int i) { int a[4]; y = a[i]; i++; z = a[i]; }",
     "{ int a [4] ; (y = a[i]) ; (((i))++) ; (z = a[i]) ; }"},
    // A condition or an assigned value that changes the subscript names another element after it.
    {"SubscriptWrittenInCondition",
     "int y; int z; void f(int i) { int a[4]; if ((a[i] = 5) > 0) y = 1; if (i++ > 0) y = 2; z = a[i]; }",
     "{ int a [4] ; if (((a[i] = 5)>0)) { (y = 1) ; } if ((((i))++>0)) { (y = 2) ; } (z = a[i]) ; }"},
    {"SubscriptWrittenInAssignedValue",
     "int y; int z; void f(int i) { int a[4]; y = (a[i] = 5); z = i++; y = a[i]; }",
     "{ int a [4] ; (y = a[i] = 5) ; (z = ((i))++) ; (y = a[i]) ; }"},
    {"TwoLevels", "int y; int z; void f(void) { int m[2][3]; y = m[1][2]; z = m[1][2]; }",
     "{ int m ; (y = m) ; (z = m) ; }"},
    {"OneLevelOfTwo", "int *y; void f(void) { int m[2][3]; y = m[1]; }", "{ int m [2] [3] ; (y = m[1]) ; }"},
    {"PassedWhole", "void v(int *); void f(void) { int a[4]; v(a); }", "{ int a [4] ; (v(a)) ; }"},
    {"Initialised", "int y; void f(void) { int a[2] = {1, 2}; y = a[1]; }",
     "{ int a [2] = {1,2} ; (y = a[1]) ; }"},
    // The address of an element, or the array's size, depends on its being an array.
    {"AddressOfElement", "int y; void v(int *); void f(void) { int a[4]; v(&a[0]); y = a[0]; }",
     "{ int a [4] ; (v(&a[0])) ; (y = a[0]) ; }"},
    {"PointerToArray", "int y; int *r; void f(void) { int a[4]; r = a; y = a[0]; }",
     "{ int a [4] ; (r = a) ; (y = a[0]) ; }"},
    {"UnderSizeof", "int y; void f(void) { int a[4]; y = a[0] + sizeof(a); }",
     "{ int a [4] ; (y = (a[0]+sizeof(a))) ; }"},
};

class ArrayTest : public DefinitionTest, public ::testing::WithParamInterface<DefinitionCase> {};

TEST_P(ArrayTest, ReplacesTheArrayByItsElement) {
    // Rows where the array must stay expect the source body in printed form, so an unwanted
    // rewrite shows up as a text difference.
    EXPECT_EQ(run(KoDefVarReplacer(), GetParam().function), GetParam().result);
}

// The prefix Functions can be used again because the class name keeps the suites apart.
INSTANTIATE_TEST_SUITE_P(Functions, ArrayTest, ::testing::ValuesIn(arrayCases),
                         [](const auto& info) { return std::string(info.param.name); });

// An initialiser need not be a single literal to be dropped: 3 + 4 has no effect when evaluated,
// so t goes with it and the empty body prints as "{ }". UnusedLocal has the same definition that
// the mover leaves in place in UnusedStays.
const DefinitionCase unusedCases[] = {
    {"UnusedLocal", "void f(void) { int t; }", "{ }"},
    {"ConstantInitialiser", "void f(void) { int t = 3 + 4; }", "{ }"},
    // The call in the initialiser runs; other files may use a global.
    {"CallInInitialiser", "int h(void); void f(void) { int t = h(); }", "{ int t = h() ; }"},
    {"UsedLocal", "int g; void f(void) { int t; t = 1; g = t; }", "{ int t ; (t = 1) ; (g = t) ; }"},
    {"StaticLocal", "void f(void) { static int t; }", "{ static int t ; }"},
};

class UnusedTest : public DefinitionTest, public ::testing::WithParamInterface<DefinitionCase> {};

TEST_P(UnusedTest, DeletesOnlyHarmlessLocals) {
    // The rows that keep their local matter as much as the deletions: they show that a use, a call
    // or static storage is enough to hold it.
    EXPECT_EQ(run(KoDefVarRemover(), GetParam().function), GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(Functions, UnusedTest, ::testing::ValuesIn(unusedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// This test does not go through run, which returns only a function body, because the definitions
// checked here stand at file level. Nothing uses g, so it would be the first to go if globals were
// treated like locals.
TEST_F(DefinitionTest, GlobalsAndExternsStay) {
    KoFile* file = parse("int g; extern int e; int h(void) { return e; }\n");
    // Fatal, and placed before std::cout is redirected, so an early return leaves the stream as it
    // was.
    ASSERT_TRUE(file);
    std::ostringstream quiet;
    std::streambuf* out = std::cout.rdbuf(quiet.rdbuf());
    settle(KoDefVarRemover());
    std::cout.rdbuf(out);
    // Both names are looked up after the pass has settled, so a result here means the definition
    // survived it.
    EXPECT_TRUE(variable(file, "g"));
    EXPECT_TRUE(variable(file, "e"));
}

} // namespace
