// Expressions parsed into the model: precedence and associativity, references and element accesses,
// compound assignments, constants, string literals and the calls recorded in the call list.
#include "ParsingFixture.h"

#include "building/KoCallList.h"
#include "expressions/KoAssignment.h"
#include "expressions/KoBinary.h"
#include "expressions/KoCallAddress.h"
#include "expressions/KoCallField.h"
#include "expressions/KoCallVar.h"
#include "expressions/KoCste.h"
#include "expressions/KoCsteFloat.h"
#include "expressions/KoCsteString.h"
#include "expressions/KoUminus.h"
#include "model/KoBlock.h"
#include "model/KoDefFx.h"
#include "model/KoDefVar.h"
#include "model/KoExprInstr.h"
#include "model/KoFile.h"

#include <sstream>

namespace {

const char* const declarations = "int a, b, c, d, e, i, j, x, *p, *q, **pp, arr[10], m[3][3];\n"
                                 "struct s { int v; struct s *next; } *ps, sv;\n"
                                 "int f(int u, int w);\nint g(int u);\nint (*fp)(int u);\n";

struct ExpressionCase {
    const char* source;
    const char* printed; // the expression's C text as the model prints it
};

// GoogleTest finds this function through the namespace of its argument, so it has to stay in the
// namespace of ExpressionCase. A failing case is then reported by its C source.
void PrintTo(const ExpressionCase& c, std::ostream* os) {
    *os << c.source;
}

} // namespace

// The helpers are in a class without a parameter, so that plain tests can use them too.
// ExpressionParsing adds the parameter for the table-driven cases.
class ExpressionModel : public ParsingFixture {
protected:
    // The expression of the statement "<source>;" in a function that sees the declarations above.
    KoExpression* expression(const std::string& source) {
        // The statement's semicolon is added here, so the source comes without one. Each call
        // parses a new text, declarations included, and the tests below finish with one result
        // before asking for the next.
        KoFile* file = parse(std::string(declarations) + "void t(void)\n{\n" + source + ";\n}\n");
        KoDefFx* t = function(file, "t");
        // Null means that t was not found, has no body, or does not hold exactly one expression
        // statement. Callers test for it before they use the result.
        if (!t || !t->body() || t->body()->instructions().entries() != 1 ||
            !isKind<KoExprInstr>(t->body()->instructions().first()))
            return nullptr;
        return static_cast<KoExprInstr*>(t->body()->instructions().first())->expressions().first();
    }

    static std::string text(KoExpression* expression) {
        SourceText os;
        expression->printSource(os);
        return os.str();
    }
};

class ExpressionParsing : public ExpressionModel, public ::testing::WithParamInterface<ExpressionCase> {};

TEST_P(ExpressionParsing, GroupsAsCDoes) {
    KoExpression* parsed = expression(GetParam().source);
    ASSERT_TRUE(parsed);
    EXPECT_FALSE(syntaxErrorFlag);
    // The printed text puts parentheses around operations and so shows how the tree is grouped: "a
    // - b - c" gives "((a-b)-c)". A unary plus leaves nothing behind, and the blank in "a- -(b)"
    // keeps two minus signs from reading as a decrement.
    EXPECT_EQ(text(parsed), GetParam().printed);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Precedence, ExpressionParsing, ::testing::Values(
    ExpressionCase{"a - b - c", "((a-b)-c)"},
    ExpressionCase{"-a * b", "(-(a)*b)"},
    ExpressionCase{"*p++", "(((p))++)[0]"},
    ExpressionCase{"(int) a + b", "(( int) a+b)"},
    ExpressionCase{"a = b = c", "a = b = c"},
    ExpressionCase{"a ? b : c ? d : e", "(a ? b : (c ? d : e))"},
    ExpressionCase{"a || b ? c : d", "((a||b) ? c : d)"},
    ExpressionCase{"a = c ? d = 1 : e", "a = (c ? (d = 1) : e)"},
    ExpressionCase{"a + b * c % d", "(a+((b*c)%d))"},
    ExpressionCase{"(a + b) * c", "((a+b)*c)"},
    ExpressionCase{"a << 1 + b", "(a<<(1+b))"},
    ExpressionCase{"a & b == c", "(a&(b==c))"},
    ExpressionCase{"a | b ^ c & d", "(a|(b^(c&d)))"},
    ExpressionCase{"a && b || c && d", "((a&&b)||(c&&d))"},
    ExpressionCase{"a < b == c >= d", "((a<b)==(c>=d))"},
    ExpressionCase{"!a && ~b", "(!(a)&&~(b))"},
    ExpressionCase{"+a - -b", "(a- -(b))"},
    ExpressionCase{"&a != p", "(&a!=p)"},
    ExpressionCase{"++a + b--", "((++(a))+((b)--))"},
    ExpressionCase{"sizeof(int) + sizeof a + sizeof (struct s)", "((sizeof(int)+sizeof(a))+sizeof(struct s))"},
    ExpressionCase{"(char *) p + 1", "(( char*) p+1)"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// Dereferences print as element accesses: an arrow is element 0 followed by the member, and *(p +
// i + 1), parsed as (p + i) + 1, has its offsets gathered into p[(i+1)]. A subtracted offset
// becomes a negative index. The test names come from the position in the list, so a case inserted
// in the middle renames those after it.
INSTANTIATE_TEST_SUITE_P(ReferencesAndCalls, ExpressionParsing, ::testing::Values(
    ExpressionCase{"ps->next->v", "((ps[0]).next[0]).v"},
    ExpressionCase{"(*ps).v", "(ps[0]).v"},
    ExpressionCase{"sv.next->v", "((sv).next[0]).v"},
    ExpressionCase{"m[i][j]", "m[i][j]"},
    ExpressionCase{"pp[1][2]", "pp[1][2]"},
    ExpressionCase{"*(p + 2)", "p[2]"},
    ExpressionCase{"*(p - 1)", "p[-(1)]"},
    ExpressionCase{"*(p + i + 1)", "p[(i+1)]"},
    // A pointer expression that is no reference is dereferenced whole, and one with an offset keeps it as
    // the index, so that the printed access reads back as itself.
    ExpressionCase{"*(c ? p : q)", "(c ? p : q)[0]"},
    ExpressionCase{"*&x", "(&x)[0]"},
    ExpressionCase{"1[p]", "(1)[p]"},
    ExpressionCase{"(&x)[0]", "(&x)[0]"},
    ExpressionCase{"\"abc\"[1]", "(\"abc\")[1]"},
    ExpressionCase{"f(a, g(b))", "f(a,g(b))"},
    ExpressionCase{"(f)(a, b)", "f(a,b)"},
    ExpressionCase{"(*fp)(a)", "(*fp)(a)"},
    ExpressionCase{"f(, a)", "f(a)"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });
// clang-format on

TEST_F(ExpressionModel, NegativeLiteralsStayConstants) {
    KoExpression* integer = expression("-5");
    ASSERT_TRUE(integer && isKind<KoCste>(integer));
    EXPECT_EQ(static_cast<KoCste*>(integer)->value(), -5);
    KoExpression* floating = expression("-2.5");
    ASSERT_TRUE(floating && isKind<KoCsteFloat>(floating));
    EXPECT_EQ(static_cast<KoCsteFloat*>(floating)->value(), -2.5f);
    // The minus is folded into a literal, but before a variable it stays an operation of its own.
    KoExpression* negated = expression("-x");
    ASSERT_TRUE(negated && isKind<KoUminus>(negated));
}

TEST_F(ExpressionModel, ConstantsKeepTheirValuesAndTexts) {
    // Values are held as signed 32-bit integers, so 4294967294 wraps to 4294967294 - 4294967296 =
    // -2. 017 is octal, 8 + 7. In the prefixed names the part after the last underscore is read as
    // a constant with its own base, 0x10 giving 16.
    const std::vector<std::pair<const char*, int32_t>> cases = {{"0x1F", 31},
                                                                {"017", 15},
                                                                {"'A'", 65},
                                                                {"4294967294u", -2},
                                                                {"__vandor_ci3_10", 10},
                                                                {"__vandor_ci4_0x10", 16}};
    for (const auto& [source, value] : cases) {
        KoExpression* constant = expression(source);
        ASSERT_TRUE(constant && isKind<KoCste>(constant)) << source;
        EXPECT_EQ(static_cast<KoCste*>(constant)->value(), value) << source;
    }
    KoExpression* floating = expression("__vandor_cf1_2P5");
    ASSERT_TRUE(floating && isKind<KoCsteFloat>(floating));
    // P takes the place of the decimal point, which an identifier cannot contain. 2.5 has an exact
    // binary form, so comparing for equality is sound.
    EXPECT_EQ(static_cast<KoCsteFloat*>(floating)->value(), 2.5f);
}

TEST_F(ExpressionModel, EnumeratorIsAConstantWithItsValueAndName) {
    KoFile* file = parse("enum { LOW = 2, HIGH };\nint v = HIGH;\n");
    KoExpression* value = variable(file, "v")->initializer();
    ASSERT_TRUE(value && isKind<KoCste>(value));
    EXPECT_EQ(static_cast<KoCste*>(value)->value(), 3);
    // HIGH follows LOW = 2 and is 3. The constant keeps the enumerator's name beside the value, so
    // the source spelling is not lost when the name is replaced by its number.
    EXPECT_EQ(static_cast<KoCste*>(value)->enumeratorName(), "HIGH");
}

TEST_F(ExpressionModel, CompoundAssignmentAssignsTheOperationOnACopyOfItsTarget) {
    const std::vector<std::pair<const char*, std::string_view>> operators = {
        {"+=", "KoAdd"},     {"-=", "KoMinus"},   {"*=", "KoMult"}, {"/=", "KoDiv"}, {"%=", "KoModulo"},
        {"<<=", "KoLShift"}, {">>=", "KoRShift"}, {"&=", "KoAnd"},  {"^=", "KoXor"}, {"|=", "KoOr"}};
    for (const auto& [op, operation] : operators) {
        KoExpression* parsed = expression(std::string("arr[i] ") + op + " 2");
        ASSERT_TRUE(parsed && isKind<KoAssignment>(parsed)) << op;
        auto* assignment = static_cast<KoAssignment*>(parsed);
        // This check comes before the cast to KoBinary, which is valid for the operation classes
        // listed above.
        ASSERT_EQ(assignment->right()->className(), operation) << op;
        auto* right = static_cast<KoBinary*>(assignment->right());
        // Two separate arr[i] nodes: the target and the operation's left operand.
        ASSERT_TRUE(isKind<KoCallAddress>(right->left())) << op;
        // Equal texts alone would also hold for one node used twice, so the test compares the
        // pointers as well.
        EXPECT_NE(right->left(), assignment->left()) << op;
        EXPECT_EQ(text(right->left()), text(assignment->left())) << op;
    }
    // A target with side effects is evaluated once, as written.
    EXPECT_EQ(text(expression("arr[i++] += 3")), "arr[((i))++] += 3");
    // Without side effects the target can be written out twice, and the compound operator
    // disappears from the text. With i++ in the index, writing it twice would increment i twice.
    EXPECT_EQ(text(expression("a >>= 2")), "a = (a>>2)");
}

TEST_F(ExpressionModel, AdjacentStringLiteralsJoinWhateverTheirLength) {
    KoExpression* joined = expression("\"ab\" \"cd\"");
    ASSERT_TRUE(joined && isKind<KoCsteString>(joined));
    EXPECT_STREQ(static_cast<KoCsteString*>(joined)->text(), "\"ab\"\"cd\"");

    std::string first = "\"" + std::string(3000, 'x') + "\"";
    std::string second = "\"" + std::string(3000, 'y') + "\"";
    KoExpression* longJoined = expression(first + "\n" + second);
    ASSERT_TRUE(longJoined && isKind<KoCsteString>(longJoined));
    // The joined text has 6004 characters, 3002 from each literal with its quotes. The line break
    // between the two in the source is not part of it.
    EXPECT_EQ(std::string(static_cast<KoCsteString*>(longJoined)->text()), first + second);
}

TEST_F(ExpressionModel, CallsOfDeclaredFunctionsGoToTheCallListInTheOrderCompleted) {
    parse(std::string(declarations) + "void t(void)\n{\n  a = f(a, g(b));\n  h(1);\n  fp(2);\n}\n");
    // h is declared nowhere, so it is not recorded; fp is a variable the call goes through. The
    // prototypes of f and g gave their numbers back.
    EXPECT_EQ(callList.text(), "1,t,0,input.c,6\n"
                               "2,g,1,,8\n"
                               "3,f,1,,8\n"
                               "4,fp,1,,10\n");
}

TEST_F(ExpressionModel, ReferencesAreBoundToTheirDefinitions) {
    KoExpression* parsed = expression("a = x");
    ASSERT_TRUE(parsed && isKind<KoAssignment>(parsed));
    auto* assignment = static_cast<KoAssignment*>(parsed);
    ASSERT_TRUE(isKind<KoCallVar>(assignment->left()));
    KoDef* a = static_cast<KoCallVar*>(assignment->left())->definition();
    ASSERT_TRUE(a);
    EXPECT_EQ(a->identifier(), "a");
    // The container of an operand is the instruction, the same as for the assignment around it,
    // and not the assignment itself.
    EXPECT_EQ(assignment->container(), assignment->left()->container());
    EXPECT_TRUE(isKind<KoExprInstr>(assignment->container()));
}
