// The C grammar through the real scanner and parser: which inputs it accepts, how expressions group,
// which statements and declarations it hands to the parse actions, and how scopes steer the
// recognition of typedef names.
#include "FrontEndFixture.h"

#include <algorithm>

namespace {

// Compares whole events, not parts of them; where the event stands in the list does not matter.
bool contains(const std::vector<std::string>& events, const std::string& event) {
    return std::find(events.begin(), events.end(), event) != events.end();
}

// Puts the reported errors into one text for the message of a failed check.
std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// --- Accepted and rejected inputs --------------------------------------------------------------

struct AcceptCase {
    const char* source;
    // False where the parser has to report a syntax error. What the parser recorded for the input
    // is not looked at.
    bool accepted;

    // GoogleTest prints a parameter through this operator, so a failing case shows its source
    // text.
    friend std::ostream& operator<<(std::ostream& out, const AcceptCase& c) { return out << c.source; }
};

// Adds only the parameter interface to the fixture. TestWithParam would bring in ::testing::Test a
// second time, as FrontEndFixture already derives from it.
class GrammarAcceptTest : public FrontEndFixture, public ::testing::WithParamInterface<AcceptCase> {};

TEST_P(GrammarAcceptTest, AcceptsOrReportsAnError) {
    parse(GetParam().source);
    // The flag is set by an error, hence the negation. The error list in the message tells which
    // line was refused.
    EXPECT_EQ(syntaxErrorFlag, !GetParam().accepted) << GetParam().source << "\n" << joined(errorList());
}

// The rejected inputs mark where this grammar is narrower than standard C: no ellipsis in a
// parameter list, no operators between enumerator constants, no declaration in the head of a for,
// and none after a statement of the same block. Other cases belong together: after "typedef int
// T;" the declaration "int T;" fails because T is read as a type name, yet T may still name a
// member or a parameter and may be given a second typedef.
INSTANTIATE_TEST_SUITE_P(
    Inputs, GrammarAcceptTest,
    ::testing::Values(
        AcceptCase{"", true}, AcceptCase{";;", true},
        // An argument list may begin with a comma.
        AcceptCase{"void f() { f(, a); }", true}, AcceptCase{"int f(int a, ...);", false},
        // An enumerator's value is one constant, with signs and parentheses around it.
        AcceptCase{"enum { A = -1, B = (+2), C = -(-'c') }; enum { D = -A };", true},
        AcceptCase{"enum { A = 1 << 2 };", false}, AcceptCase{"enum { A = ~0 };", false},
        AcceptCase{"enum { A = -(1) + 2 };", false}, AcceptCase{"enum { A, };", false},
        AcceptCase{"enum { A, B = A };", false}, AcceptCase{"int static x;", false},
        AcceptCase{"const x;", false},
        AcceptCase{"static const int x; const static int y; extern volatile int z; register int r;", true},
        AcceptCase{"void f() { x = 1; int y; }", false}, AcceptCase{"void f() { int y; x = 1; }", true},
        AcceptCase{"void f(int x) { switch (x) { x = 1; case 1: break; } }", false},
        AcceptCase{"void f(int x) { switch (x) { } switch (x) { default: } }", true},
        AcceptCase{"int a[] = { 1, { 2 }, };", true}, AcceptCase{"f() { }", true},
        AcceptCase{"int n = sizeof (int *);", false}, AcceptCase{"int n = sizeof (int) x;", false},
        AcceptCase{"int n = sizeof (struct s) + sizeof (unsigned long) + sizeof (x);", true},
        AcceptCase{"void f() { (a + b)(x); }", false},
        AcceptCase{"void f() { (f)(x); (*p)(x); p->cb(1); }", true},
        AcceptCase{"typedef int T; int T;", false}, AcceptCase{"typedef int T; void T() { }", false},
        AcceptCase{"typedef int T; struct s { int T; }; void f(int T) { s.T = 1; p->T = 2; }", true},
        AcceptCase{"typedef int T; typedef long T;", true}, AcceptCase{"void f() { goto end; end: ; }", true},
        AcceptCase{"void f() { asm { nop } }", true},
        AcceptCase{"int x = 1, *p = &x, a[2][3] = {{1, 2, 3}, {4, 5, 6}};", true},
        AcceptCase{"int (*handlers[4])(int);", false},
        AcceptCase{"struct s { int (*cb)(int v); unsigned a : 3; int : 2; char far *f; };", true},
        AcceptCase{"void f() { for (int i = 0; i < 3; i++) ; }", false},
        AcceptCase{"void f() { x = y ? : z; }", false}));

// --- How expressions group ------------------------------------------------------------------------

struct GroupingCase {
    const char* expression;
    // The expression as the recorder writes it, with parentheses around operations so that the
    // grouping can be read off: a - b * c % d becomes (a - ((b * c) % d)). Calls, member access
    // and subscripts get none of their own.
    const char* grouped;

    friend std::ostream& operator<<(std::ostream& out, const GroupingCase& c) { return out << c.expression; }
};

class GrammarGroupingTest : public FrontEndFixture, public ::testing::WithParamInterface<GroupingCase> {};

// The expression becomes the only statement of a function, so the list must hold exactly one stmt
// event. It ends in @0 because the whole source is one line and events count lines from 0.
TEST_P(GrammarGroupingTest, GroupsAsC) {
    parse(std::string("void f() { ") + GetParam().expression + "; }");
    EXPECT_FALSE(syntaxErrorFlag) << joined(errorList());
    EXPECT_EQ(actions->eventsStartingWith("stmt"),
              (std::vector<std::string>{std::string("stmt ") + GetParam().grouped + "; @0"}))
        << GetParam().expression;
}

// The long chain a || b && c | d ^ e & f nests deeper at each step, as each operator binds tighter
// than the one to its left. Subtraction groups from the left and assignment from the right. In
// a+++b the scanner takes the longest operator first, which gives (a++) + b. In sizeof (int) + 1
// the parentheses hold the operand, so +1 is added to the size and is not cast to int. A unary
// plus and redundant parentheses leave no trace.
INSTANTIATE_TEST_SUITE_P(
    Expressions, GrammarGroupingTest,
    ::testing::Values(
        GroupingCase{"a - b - c", "((a - b) - c)"}, GroupingCase{"a - b * c % d", "(a - ((b * c) % d))"},
        GroupingCase{"-a * b", "((-a) * b)"}, GroupingCase{"*p++", "(*(p++))"},
        GroupingCase{"(int) a + b", "(((int)a) + b)"},
        GroupingCase{"(unsigned long) x * 2", "(((unsigned long)x) * 2)"},
        GroupingCase{"(char *) p", "((char*)p)"}, GroupingCase{"(struct s *) p", "((struct s*)p)"},
        GroupingCase{"a = b = c", "(a = (b = c))"}, GroupingCase{"a += b -= c", "(a += (b -= c))"},
        GroupingCase{"a ? b : c ? d : e", "(a ? b : (c ? d : e))"},
        GroupingCase{"a || b ? c : d", "((a || b) ? c : d)"},
        GroupingCase{"a ? b = 1 : c", "(a ? (b = 1) : c)"},
        GroupingCase{"x = a ? b : c", "(x = (a ? b : c))"},
        GroupingCase{"a || b && c | d ^ e & f", "(a || (b && (c | (d ^ (e & f)))))"},
        GroupingCase{"a & b == c", "(a & (b == c))"}, GroupingCase{"a == b < c", "(a == (b < c))"},
        GroupingCase{"a < b << c", "(a < (b << c))"}, GroupingCase{"a << 1 + b", "(a << (1 + b))"},
        GroupingCase{"!a && ~b", "((!a) && (~b))"}, GroupingCase{"sizeof x + 1", "(sizeof(x) + 1)"},
        GroupingCase{"sizeof (int) + 1", "(sizeof(type int) + 1)"}, GroupingCase{"~a[1]", "(~a[1])"},
        GroupingCase{"&s.f", "(&s.f)"}, GroupingCase{"a+++b", "((a++) + b)"},
        GroupingCase{"--*p", "(--(*p))"}, GroupingCase{"+a", "a"}, GroupingCase{"x = -5", "(x = (-5))"},
        GroupingCase{"(a)", "a"}, GroupingCase{"f(a, g(b))", "f(a, g(b))"}, GroupingCase{"(f)(x)", "f(x)"},
        GroupingCase{"(*p)(x)", "(*p)(x)"}, GroupingCase{"p->next->v", "p->next->v"},
        GroupingCase{"a[i][j]", "a[i][j]"}, GroupingCase{"*(p + 2)", "(*(p + 2))"},
        GroupingCase{"*(p - 1)", "(*(p - 1))"}, GroupingCase{"(p + 1)[2]", "(p + 1)[2]"},
        GroupingCase{"s = \"ab\" \"cd\"", "(s = \"ab\"\"cd\")"},
        GroupingCase{"c = 'x' + 0x10 + 010 + 1.5", "(c = ((('x' + 0x10) + 010) + 1.5))"},
        GroupingCase{"a, b = 1", "a, (b = 1)"}));

TEST_F(FrontEndFixture, ConditionalBindsTighterThanAssignmentSoItsResultIsTheTarget) {
    // (a ? b : c) = d: a conditional is no reference, so the model cannot take it.
    parse("void f() { a ? b : c = d; }");
    // The error list counts lines from 1, unlike the recorded events, so the only line of this
    // source is 1.
    EXPECT_EQ(errorLines(), (std::vector<int>{1}));
}

// --- Statements ------------------------------------------------------------------------------------

struct StatementCase {
    const char* body;
    // The body as the recorder writes it. A branch or loop body without braces gets them too, so
    // "while (cond);" becomes while (cond) {}. The number after else@ is the line of the else,
    // counted from 0.
    const char* statements;

    friend std::ostream& operator<<(std::ostream& out, const StatementCase& c) { return out << c.body; }
};

class GrammarStatementTest : public FrontEndFixture, public ::testing::WithParamInterface<StatementCase> {};

TEST_P(GrammarStatementTest, BuildsTheseStatements) {
    // The body starts on the third line of the source, which is why an else in it is recorded as
    // else@2.
    parse(std::string("void f()\n{\n") + GetParam().body + "\n}\n");
    EXPECT_FALSE(syntaxErrorFlag) << joined(errorList());
    // The blank after f belongs to the prefix, so a function whose name merely begins with f would
    // not match.
    std::vector<std::string> defined = actions->eventsStartingWith("define f ");
    // Stops the test if the definition is missing, because defined[0] is read next.
    ASSERT_EQ(defined.size(), 1u);
    EXPECT_EQ(defined[0], std::string("define f ") + GetParam().statements) << GetParam().body;
}

// Empty statements vanish, as the lone semicolon after a block shows, while labels, gotos, asm
// text and comments stay as elements of their own. Case labels in a row share one group: "case 1:
// case 2:" stand before a single block {a(); break;}. A labelled statement counts as one body, so
// in "if (a) foo: x = 1; y = 2;" both the label and x = 1 go into the branch and y = 2 follows the
// if.
INSTANTIATE_TEST_SUITE_P(
    Statements, GrammarStatementTest,
    ::testing::Values(
        StatementCase{"if (cond) x = 1; else { y = 2; }", "{if (cond) {(x = 1);} else@2 {(y = 2);}}"},
        // An else belongs to the nearest if.
        StatementCase{"if (a) if (b) x = 1; else y = 2;", "{if (a) {if (b) {(x = 1);} else@2 {(y = 2);}}}"},
        StatementCase{"if (a) { if (b) x = 1; } else y = 2;",
                      "{if (a) {if (b) {(x = 1);}} else@2 {(y = 2);}}"},
        StatementCase{"while (cond);", "{while (cond) {}}"},
        StatementCase{"do x++; while (x < 3);", "{do {(x++);} while ((x < 3));}"},
        StatementCase{"for (;;) s;", "{for (; ; ) {s;}}"},
        StatementCase{"for (i = 0, j = 1; i < n; i++, j--) { }",
                      "{for ((i = 0), (j = 1); (i < n); (i++), (j--)) {}}"},
        StatementCase{"switch (x) { case 1: case 2: a(); break; default: } y = 0;",
                      "{switch (x) {case 1: case 2: {a(); break;} default: {}} (y = 0);}"},
        StatementCase{"switch (x) { case A + 1: { b(); } default: c(); }",
                      "{switch (x) {case (A + 1): {{b();}} default: {c();}}}"},
        StatementCase{"foo: x = 1; goto foo;", "{<foo:>; (x = 1); <goto foo>;}"},
        // A label stays with its statement, also as the body of an if or a loop.
        StatementCase{"if (a) foo: x = 1; y = 2;", "{if (a) {<foo:>; (x = 1);} (y = 2);}"},
        StatementCase{"while (a) foo: bar: ;", "{while (a) {<foo:>; <bar:>;}}"},
        StatementCase{"return; return x + 1; break; continue;", "{return; return (x + 1); break; continue;}"},
        StatementCase{"asm { nop } x = 1;", "{<asm { nop } >; (x = 1);}"},
        StatementCase{"{ a; { b; } } ;", "{{a; {b;}}}"},
        StatementCase{"x = 1; /* note */\n// own line\ny = 2;",
                      "{(x = 1); /*note*/ /*own line*/ (y = 2);}"}));

TEST_F(FrontEndFixture, StatementsCarryTheLineOfTheirKeywordOrSemicolon) {
    parse(
        "void f()\n{\n    x = 1;\n    return\n        x;\n    if (a)\n        b;\n    else\n        c;\n}\n");
    // The statements b and c show up inside the event of the if and have no events of their own.
    EXPECT_EQ(actions->eventsStartingWith("stmt"),
              (std::vector<std::string>{"stmt (x = 1); @2", "stmt return x; @4",
                                        "stmt if (a) {b;} else@7 {c;} @5"}));
}

TEST_F(FrontEndFixture, AdjacentStringLiteralsJoinWithoutALengthLimit) {
    // With its two quotes the literal is 102 characters long.
    std::string literal = "\"" + std::string(100, 's') + "\"";
    std::string literals;
    for (int i = 0; i < 60; ++i)
        literals += literal + " ";
    parse("char *s = " + literals + ";");
    std::vector<std::string> init = actions->eventsStartingWith("init s = ");
    ASSERT_EQ(init.size(), 1u);
    // The quotes of each literal are kept and the blanks between literals dropped. That makes 60 *
    // 102 = 6120 characters after the 9 of the prefix, 6129 in all.
    EXPECT_EQ(init[0].size(), std::string("init s = ").size() + 60 * literal.size());
}

TEST_F(FrontEndFixture, DeeplyNestedExpressionsGrowTheParserStacks) {
    // None of the 2000 opening parentheses can be reduced before the 1 is read, so the parser has
    // to hold them all at once.
    parse("int x = " + std::string(2000, '(') + "1" + std::string(2000, ')') + ";");
    EXPECT_FALSE(syntaxErrorFlag);
    // Parentheses are not recorded, which leaves the bare 1.
    EXPECT_TRUE(contains(actions->events(), "init x = 1"));
}

// --- Declarations ---------------------------------------------------------------------------------

struct DeclarationCase {
    const char* source;
    // The expected events in their order, without those for statements and function definitions. A
    // declaration with static is recorded with sc1, one without a storage class with sc0.
    std::vector<std::string> events;

    friend std::ostream& operator<<(std::ostream& out, const DeclarationCase& c) { return out << c.source; }
};

class GrammarDeclarationTest : public FrontEndFixture,
                               public ::testing::WithParamInterface<DeclarationCase> {};

// Compares the complete remaining list, so an additional event or a changed order fails as well as
// a missing one.
TEST_P(GrammarDeclarationTest, DeclaresThese) {
    parse(GetParam().source);
    EXPECT_FALSE(syntaxErrorFlag) << joined(errorList());
    // Leaves out stmt and define events, which describe function bodies; the cases here are about
    // what gets declared.
    std::vector<std::string> declared;
    for (const std::string& event : actions->events())
        if (!event.starts_with("stmt") && !event.starts_with("define"))
            declared.push_back(event);
    EXPECT_EQ(declared, GetParam().events) << GetParam().source;
}

// The order of the events is part of what is checked. A tag is announced at the opening brace, so
// nested structures appear as a, b, c and are completed from the inside out as c, b, a. An init
// event follows its variable and comes before the next declarator. A function gives its parameters
// first and then its result; after that a definition adopts its parameters, if it has any, and a
// mere declaration ends in prototype. The function k, written without a type, has no result event.
INSTANTIATE_TEST_SUITE_P(
    Declarations, GrammarDeclarationTest,
    ::testing::Values(
        DeclarationCase{"static int a, *b[4];", {"var a : int sc1", "var b : int*[4] sc1"}},
        DeclarationCase{"int a[2][3];", {"var a : int[2][3] sc0"}},
        DeclarationCase{"unsigned long int x; long long y; FILE *fp;",
                        {"var x : unsigned long int sc0", "var y : long long sc0", "var fp : int* sc0"}},
        DeclarationCase{"const volatile const int x; volatile const int y;",
                        {"var x : const int sc0", "var y : const volatile int sc0"}},
        DeclarationCase{"char far *f; char near *n; int *const p; int a = 1;",
                        {"var f : char far* sc0", "var n : char near* sc0", "var p : int* sc0",
                         "var a : int sc0", "init a = 1"}},
        // The parameters of a pointer-to-function variable go into no block.
        DeclarationCase{"int (*fp)(int x), y; void g() { }",
                        {"var fp : int sc0", "fnptr fp(int x)", "var y : int sc0", "function g() sc0",
                         "result g : void sc0"}},
        DeclarationCase{"static struct { char c; } s;", {"struct {char c}", "var s : struct {char c} sc1"}},
        DeclarationCase{"struct a { struct b { struct c { int x; } z; int y; } w; int v; };",
                        {"tag struct a", "tag struct b", "tag struct c", "struct c {int x}",
                         "struct b {struct c z; int y}", "struct a {struct b w; int v}"}},
        // A structure may refer to itself: its tag is known from its opening brace.
        DeclarationCase{"struct node { int v; struct node *next; };",
                        {"tag struct node", "struct node {int v; struct node* next}"}},
        DeclarationCase{"struct missing *p;", {"unknown struct missing", "var p : struct missing* sc0"}},
        DeclarationCase{"union u { int i; float f; } x;",
                        {"tag union u", "union u {int i; float f}", "var x : union u sc0"}},
        DeclarationCase{"struct s { int (*cb)(int v); unsigned a : 3; int : 2; };",
                        {"tag struct s", "struct s {int cb(int v); unsigned a : 3; int : 2}"}},
        DeclarationCase{
            "enum e { A, B = 5, C }; enum { D }; int x = B; enum e y;",
            {"enum e {A, B = 5, C}", "enum {D}", "var x : int sc0", "init x = enum:B", "var y : enum e sc0"}},
        DeclarationCase{"enum { A = -1, B = (2), C = -(-3) };", {"enum {A = (-1), B = 2, C = (-(-3))}"}},
        DeclarationCase{"typedef int A, *B; B p; A q[2];",
                        {"typedef A : int", "typedef B : int*", "var p : B sc0", "var q : A[2] sc0"}},
        DeclarationCase{"typedef struct { int x; } Point; Point p;",
                        {"struct {int x}", "typedef Point : struct {int x}", "var p : Point sc0"}},
        // A cast inside an initializer does not change the declaration's base type.
        DeclarationCase{"int a = (char) 1, b;", {"var a : int sc0", "init a = ((char)1)", "var b : int sc0"}},
        DeclarationCase{"int *p = (char *) q, r;",
                        {"var p : int* sc0", "init p = ((char*)q)", "var r : int sc0"}},
        // A member after a pointer-to-function member has the declaration's base type.
        DeclarationCase{"struct s { char *(*f)(), x; };", {"tag struct s", "struct s {char* f(); char x}"}},
        DeclarationCase{"int f(int a, char *b) { } int g(int c);",
                        {"function f(int a, char* b) sc0", "result f : int sc0", "adopt a, b",
                         "function g(int c) sc0", "result g : int sc0", "prototype g"}},
        DeclarationCase{"static int f(int a) { } int h(void); k() { }",
                        {"function f(int a) sc1", "result f : int sc1", "adopt a", "function h(void) sc0",
                         "result h : int sc0", "prototype h", "function k() sc0"}},
        DeclarationCase{"char *name(int n, int);",
                        {"function name(int n, int) sc0", "result name : char* sc0", "prototype name"}}));

TEST_F(FrontEndFixture, TypedefNameIsADeclarationOnlyWhereTheTypedefIsVisible) {
    // The text "U * name" occurs twice. In g the typedef is visible and it declares a pointer; in
    // h the typedef has gone with the body of g, so the same words are a multiplication and end up
    // as a statement.
    parse("typedef int T;\nvoid f() { T * p; }\nvoid g() { typedef char U; U * q; }\nvoid h() { U * r; }\n");
    EXPECT_FALSE(syntaxErrorFlag) << joined(errorList());
    EXPECT_TRUE(contains(actions->events(), "var p : T* sc0"));
    EXPECT_TRUE(contains(actions->events(), "var q : U* sc0"));
    EXPECT_TRUE(contains(actions->events(), "define h {(U * r);}"));
}

TEST_F(FrontEndFixture, EnumeratorsAreConstantsOnlyWhereTheirEnumerationIsVisible) {
    // Both functions stand in one source, so the second would show it if the enumerator outlived
    // the body of f. A resolved enumerator is recorded as enum:ON, any other name as plain ON.
    parse("void f() { enum { ON }; x = ON; } void g() { x = ON; }");
    EXPECT_TRUE(contains(actions->events(), "define f {(x = enum:ON);}"));
    EXPECT_TRUE(contains(actions->events(), "define g {(x = ON);}"));
}

TEST_F(FrontEndFixture, CaseGroupsAreScopesOfTheirOwn) {
    // The typedef sits in a block inside the case group. After the switch T must be an ordinary
    // name again, so T * y has to come out as a multiplication and not as a declaration.
    parse("void f(int x) { switch (x) { case 1: { typedef int T; } break; } T * y; }");
    EXPECT_FALSE(syntaxErrorFlag);
    // Holds only if the scopes opened for the function, the switch and the case group have all
    // been closed again.
    EXPECT_TRUE(actions->atFileScope());
    // The inner block is recorded as {} because a typedef is a declaration and adds no statement.
    EXPECT_TRUE(contains(actions->events(), "define f {switch (x) {case 1: {{} break;}} (T * y);}"));
}

// --- Realistic programs ------------------------------------------------------------------------------

TEST_F(FrontEndFixture, CorpusAndExampleProgramsParseWithoutErrors) {
    // Collects the .c files of two folders, so a program added to either of them is tested without
    // a change here.
    std::vector<std::filesystem::path> sources;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(FIXTURE_DIR) / "kelvane" / "corpus"))
        if (entry.path().extension() == ".c")
            sources.push_back(entry.path());
    std::filesystem::path example = std::filesystem::path(EXAMPLES_DIR) / "pump";
    // Read once and put in front of each source of the example further down, which supplies the
    // declarations those files expect.
    std::string header = readFile(example / "pump.h");
    for (const auto& entry : std::filesystem::directory_iterator(example))
        if (entry.path().extension() == ".c")
            sources.push_back(entry.path());
    // Stops the test when hardly any sources were found. With an empty list the loop would not run
    // and the test would pass without parsing anything.
    ASSERT_GE(sources.size(), 2u);

    for (const std::filesystem::path& source : sources) {
        // The example's files include their header; the scanner skips the #include line itself.
        std::string text = readFile(source);
        // The folder tells the example's files from the corpus, whose files are parsed as they
        // are. Error lines of an example file count the lines of the header as well.
        if (source.parent_path() == example)
            text = header + text;
        // The text is parsed from a copy of the same name in the scratch folder, so messages show
        // the familiar file name and the source itself is not written to.
        EXPECT_EQ(parse(text, source.filename().string()), Parser::Accepted) << source;
        // The flag stays set for the rest of the test, so after one file with an error the later
        // files fail this check too. The first file reported is the one to look at.
        EXPECT_FALSE(syntaxErrorFlag) << source << "\n" << joined(errorList());
        // The recorder is new for each file, so this check and the next one speak of the current
        // file alone.
        EXPECT_TRUE(actions->atFileScope()) << source;
        // A parse that is accepted but records no function definition would otherwise go
        // unnoticed.
        EXPECT_FALSE(actions->eventsStartingWith("define ").empty()) << source;
    }
}

} // namespace
