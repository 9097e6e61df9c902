// The C text and the box label of every expression kind, as the optimised source and the diagrams
// show them.
#include "expressions/ExpressionText.h"
#include "ExpressionBuilders.h"
#include "TestProgram.h"
#include "diagram/SvgText.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Compares two renderings of an expression tree: the C text from printSource and the box label
// from appendLabel. Table cases build a tree in a fresh scope, and one parameterised test prints
// it both ways and deletes it. The renderings part ways where C needs care, such as assignments
// used as operands or targets with side effects, which the label spells more simply. The later
// tests build their trees by hand to check XML escaping through svgCText and the spaced form of a
// binary operator.
struct TextCase {
    const char* name;
    std::function<KoExpression*(Scope&)> build;
    const char* cText;
    const char* label;
};

class ExpressionText : public ::testing::TestWithParam<TextCase> {};

// Both strings come from the same tree, source first, so a label changed by printing the source
// would show up here. The tree is deleted while the scope its variables refer to still exists.
TEST_P(ExpressionText, PrintsItsCTextAndLabel) {
    Scope scope;
    KoExpression* e = GetParam().build(scope);
    EXPECT_EQ(cTextOf(e), GetParam().cText);
    EXPECT_EQ(labelOf(e), GetParam().label);
    delete e;
}

// Entries give the name, the builder, the C text and then the label. The builders run inside the
// test, not when the table is set up. A binary with a null operand gives two empty strings, not a
// half-written sum.
const TextCase textCases[] = {
    {"Lower", [](Scope& s) -> KoExpression* { return new KoLower(testProgram(), s.var("a"), s.var("b")); },
     "(a<b)", "(a<b)"},
    {"NestedLeft",
     [](Scope& s) -> KoExpression* {
         return new KoMinus(testProgram(), new KoMinus(testProgram(), s.var("a"), s.var("b")), s.var("c"));
     },
     "((a-b)-c)", "((a-b)-c)"},
    {"NestedRight",
     [](Scope& s) -> KoExpression* {
         // The inner brackets carry meaning: with 5, 3 and 1 this is 5-(3-1) = 3, while the
         // left-nested form gives (5-3)-1 = 1.
         return new KoMinus(testProgram(), s.var("a"), new KoMinus(testProgram(), s.var("b"), s.var("c")));
     },
     "(a-(b-c))", "(a-(b-c))"},
    {"MissingOperand",
     [](Scope& s) -> KoExpression* { return new KoAdd(testProgram(), s.var("a"), nullptr); }, "", ""},
    {"MinusMeetsNegativeConstant",
     [](Scope& s) -> KoExpression* { return new KoMinus(testProgram(), s.var("a"), negated(decimal("5"))); },
     "(a- -5)", "(a- -5)"},
    {"MinusMeetsNegation",
     [](Scope& s) -> KoExpression* {
         // The blank keeps the two minus signs from being read as a decrement.
         return new KoMinus(testProgram(), s.var("a"), new KoUminus(testProgram(), s.var("b")));
     },
     "(a- -(b))", "(a- -(b))"},
    {"PlusMeetsPreIncrement",
     [](Scope& s) -> KoExpression* {
         // The operand on the left is a post-increment. Its C text ends in ++, so a blank comes
         // before the plus sign, while the label closes it with a bracket and needs none.
         return new KoAdd(testProgram(), new KoPostPlusPlus(testProgram(), s.var("a")), s.var("b"));
     },
     "(((a))++ +b)", "(((a)++)+b)"},
    {"BitwiseAndMeetsAddressOf",
     [](Scope& s) -> KoExpression* {
         // Without the blank this would read as the logical a&&b. A plus sign before -5, as in the
         // next case, forms no other operator and gets no blank.
         return new KoAnd(testProgram(), s.var("a"), new KoReference(testProgram(), s.var("b")));
     },
     "(a& &b)", "(a& &b)"},
    {"AddMeetsNegativeConstant",
     [](Scope& s) -> KoExpression* { return new KoAdd(testProgram(), s.var("a"), negated(decimal("5"))); },
     "(a+-5)", "(a+-5)"},
    {"Not", [](Scope& s) -> KoExpression* { return new KoNot(testProgram(), s.var("x")); }, "!(x)", "!(x)"},
    {"NegationOfNegation",
     [](Scope& s) -> KoExpression* {
         return new KoUminus(testProgram(), new KoUminus(testProgram(), s.var("x")));
     },
     "-(-(x))", "-(-(x))"},
    {"NegatedProduct",
     [](Scope& s) -> KoExpression* {
         // One pair of brackets comes from the negation and the other from the product.
         return new KoUminus(testProgram(), new KoMult(testProgram(), s.var("a"), s.var("b")));
     },
     "-((a*b))", "-((a*b))"},
    {"AddressOfProduct",
     [](Scope& s) -> KoExpression* {
         // The brackets are the product's own, since address-of adds none around its operand, as
         // &b above shows.
         return new KoReference(testProgram(), new KoMult(testProgram(), s.var("a"), s.var("b")));
     },
     "&(a*b)", "&(a*b)"},
    {"Complement", [](Scope& s) -> KoExpression* { return new KoComplement(testProgram(), s.var("x")); },
     "~(x)", "~(x)"},
    {"PostDecrement",
     [](Scope& s) -> KoExpression* { return new KoPostMinusMinus(testProgram(), s.var("x")); }, "((x)--)",
     "((x)--)"},
    {"PostIncrement", [](Scope& s) -> KoExpression* { return new KoPostPlusPlus(testProgram(), s.var("x")); },
     "((x))++", "((x)++)"},
    {"PreDecrement",
     [](Scope& s) -> KoExpression* { return new KoForeMinusMinus(testProgram(), s.var("x")); }, "(--(x))",
     "(--(x))"},
    {"PreIncrement", [](Scope& s) -> KoExpression* { return new KoForePlusPlus(testProgram(), s.var("x")); },
     "(++(x))", "(++(x))"},
    {"Assignment",
     [](Scope& s) -> KoExpression* { return new KoAssignment(testProgram(), s.var("x"), decimal("5")); },
     "x = 5", "x = 5"},
    {"ChainedAssignment",
     [](Scope& s) -> KoExpression* {
         // Assignment groups from the right in C, so the inner one needs no brackets.
         return new KoAssignment(testProgram(), s.var("a"),
                                 new KoAssignment(testProgram(), s.var("b"), s.var("c")));
     },
     "a = b = c", "a = b = c"},
    {"CompoundAssignmentWithoutSideEffects",
     [](Scope& s) -> KoExpression* { return compound<KoAdd>(s.var("x"), decimal("1")); }, "x = (x+1)",
     "x = (x+1)"},
    {"CompoundAssignmentToElementWithIncrement",
     [](Scope& s) -> KoExpression* {
         // The target is cloned into the right side, so writing it out in full would evaluate i++
         // twice. The C text therefore folds it back to +=, while the label shows the full form.
         // The plain x above has no side effects and stays x = (x+1).
         return compound<KoAdd>(
             KoCallAddress::makeElementAccess(
                 new KoAdd(testProgram(), s.var("a"), new KoPostPlusPlus(testProgram(), s.var("i")))),
             decimal("1"));
     },
     "a[((i))++] += 1", "a[((i)++)] = (a[((i)++)]+1)"},
    {"CompoundShiftThroughCall",
     [](Scope& s) -> KoExpression* {
         // A call in the target counts as a side effect too: the full form would call f twice.
         return compound<KoLShift>(KoCallAddress::makeElementAccess(callOf(s.var("f"), {})), decimal("2"));
     },
     "f()[0] <<= 2", "f()[0] = (f()[0]<<2)"},
    {"AssignmentAsOperand",
     [](Scope& s) -> KoExpression* {
         // If getchar returns 65, c must receive 65. Without the inner brackets, c would get the
         // result of the comparison, 1. The label leaves them out, so it cannot stand in for the C
         // text.
         return new KoNotEqual(testProgram(),
                               new KoAssignment(testProgram(), s.var("c"), callOf(s.var("getchar"), {})),
                               negated(decimal("1")));
     },
     "((c = getchar())!=-1)", "(c = getchar()!=-1)"},
    {"AssignmentInConditional",
     [](Scope& s) -> KoExpression* {
         return new KoQuestion(testProgram(), s.var("c"),
                               new KoAssignment(testProgram(), s.var("a"), decimal("1")), s.var("b"));
     },
     "(c ? (a = 1) : b)", "(c ? a = 1 : b)"},
    {"AssignmentAsArgument",
     [](Scope& s) -> KoExpression* {
         // An argument may be a bare assignment in C, so no brackets are added here, unlike in the
         // operand cases above.
         return callOf(s.var("f"), {new KoAssignment(testProgram(), s.var("a"), decimal("1"))});
     },
     "f(a = 1)", "f(a = 1)"},
    {"Call",
     [](Scope& s) -> KoExpression* {
         return callOf(s.var("f"), {s.var("a"), new KoAdd(testProgram(), s.var("b"), decimal("1"))});
     },
     "f(a,(b+1))", "f(a,(b+1))"},
    {"CallWithoutArguments", [](Scope& s) -> KoExpression* { return callOf(s.var("f"), {}); }, "f()", "f()"},
    {"CallThroughPointer",
     [](Scope& s) -> KoExpression* {
         // C does not allow a subscript on a pointer to a function, so the source text writes the
         // zero access as *fp. The brackets are needed because *fp(x) would call first and
         // dereference the result.
         return callOf(KoCallAddress::makeElementAccess(s.var("fp")), {s.var("x")});
     },
     "(*fp)(x)", "(fp[0])(x)"},
    {"CallThroughCast",
     [](Scope& s) -> KoExpression* {
         // A call binds tighter than a cast, so without the outer brackets the result of p(x)
         // would be cast instead of p.
         return callOf(new KoCast(testProgram(), s.var("p"), typeNamed("handler")), {s.var("x")});
     },
     "(( handler) p)(x)", "(( handler) p)(x)"},
    {"MemberAccess",
     [](Scope& s) -> KoExpression* { return new KoCallField(testProgram(), "f", s.var("s")); }, "(s).f",
     "(s).f"},
    {"Arrow",
     [](Scope& s) -> KoExpression* {
         // An arrow is built as a member access on element 0 and prints that way in both forms.
         return new KoCallField(testProgram(), "f", KoCallAddress::makeElementAccess(s.var("p")));
     },
     "(p[0]).f", "(p[0]).f"},
    {"Subscript",
     [](Scope& s) -> KoExpression* {
         // The sum on the right of a is kept as it is and becomes the index.
         return KoCallAddress::makeElementAccess(
             new KoAdd(testProgram(), s.var("a"), new KoAdd(testProgram(), s.var("i"), decimal("1"))));
     },
     "a[(i+1)]", "a[(i+1)]"},
    {"CastAsBase",
     [](Scope&) -> KoExpression* {
         // The qualifier belongs to the type pointed to, so it prints before the type name and the
         // star comes last.
         auto* type = new KoPointer(testProgram(), typeNamed("unsigned long", KoQualifiedType::Volatile));
         // The C text keeps the hexadecimal spelling, while the label shows the value in decimal:
         // 0x40000000 is 4 times 16 to the 7th, or 1073741824.
         return new KoAssignment(
             testProgram(),
             KoCallAddress::makeElementAccess(new KoCast(testProgram(), hex("0x40000000"), type)),
             decimal("1"));
     },
     "((volatile unsigned long*) 0x40000000)[0] = 1", "((volatile unsigned long*) 1073741824)[0] = 1"},
    {"AssignmentAsBase",
     [](Scope& s) -> KoExpression* {
         // Here the label keeps the brackets too, since p = q[0] would assign an element instead
         // of the pointer.
         return KoCallAddress::makeElementAccess(new KoAssignment(testProgram(), s.var("p"), s.var("q")));
     },
     "(p = q)[0]", "(p = q)[0]"},
    {"Cast",
     [](Scope& s) -> KoExpression* {
         return new KoCast(testProgram(), s.var("c"), typeNamed("unsigned char"));
     },
     "( unsigned char) c", "( unsigned char) c"},
    {"SizeOfExpression", [](Scope& s) -> KoExpression* { return new KoSizeOf(testProgram(), s.var("x")); },
     "sizeof(x)", "sizeof(x)"},
    {"SizeOfType",
     [](Scope&) -> KoExpression* { return new KoSizeOf(testProgram(), testProgram().basicType("int")); },
     "sizeof(int)", "sizeof(int)"},
    {"Conditional",
     [](Scope& s) -> KoExpression* {
         // The inner brackets come from the comparison and the outer ones from the conditional.
         return new KoQuestion(testProgram(), new KoGreater(testProgram(), s.var("a"), s.var("b")),
                               s.var("a"), s.var("b"));
     },
     "((a>b) ? a : b)", "((a>b) ? a : b)"},
    {"InitialiserList",
     [](Scope&) -> KoExpression* {
         return new KoInitList(testProgram(),
                               listOf<KoExpression>({decimal("1"), decimal("2"), decimal("3")}));
     },
     "{1,2,3}", "{1,2,3}"},
    {"EmptyInitialiserList", [](Scope&) -> KoExpression* { return new KoInitList(testProgram()); }, "{}",
     "{}"},
};

// GoogleTest builds the test names from these strings, so they must be unique and free of blanks
// and punctuation.
INSTANTIATE_TEST_SUITE_P(EveryKind, ExpressionText, ::testing::ValuesIn(textCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The diagrams' text escapes operator symbols, string literals and the address-of operator for XML; the
// C text of the optimised source stays plain, also after a diagram text was asked for.
TEST(ExpressionEscaping, DiagramTextEscapesOperatorsStringsAndAddressOfCTextDoesNot) {
    Scope s;
    KoExpression* e = new KoAndAnd(testProgram(), new KoLower(testProgram(), s.var("a"), s.var("b")),
                                   new KoEqual(testProgram(), new KoReference(testProgram(), s.var("v")),
                                               new KoCsteString(testProgram(), "\"a<b\"")));
    EXPECT_EQ(cTextOf(e), "((a<b)&&(&v==\"a<b\"))");
    // Angle brackets and ampersands become entities, also inside the string literal, while double
    // quotes stay as they are.
    EXPECT_EQ(svgCText(e), "((a&lt;b)&amp;&amp;(&amp;v==\"a&lt;b\"))");
    // Repeats the first check on purpose: escaping must not stay switched on after the diagram
    // text was made.
    EXPECT_EQ(cTextOf(e), "((a<b)&&(&v==\"a<b\"))");
    EXPECT_EQ(cText(e), "((a<b)&&(&v==\"a<b\"))");
    EXPECT_EQ(labelOf(e), "((a<b)&&(&v==\"a<b\"))");
    delete e;
}

// Character constants print with the spelling they were parsed from, not as numbers, so their text
// can hold characters that XML reserves.
TEST(ExpressionEscaping, EscapesCharacterLiteralsWrittenAsInTheSource) {
    Scope s;
    auto* less = new KoCste(testProgram(), 0);
    less->parseCharacter("'<'");
    auto* ampersand = new KoCste(testProgram(), 0);
    ampersand->parseCharacter("'&'");
    KoExpression* e = callOf(s.var("put"), {less, ampersand});
    EXPECT_EQ(cTextOf(e), "put('<','&')");
    EXPECT_EQ(svgCText(e), "put('&lt;','&amp;')");
    delete e;
}

TEST(ExpressionEscaping, KeepsBlanksBetweenOperatorsThatWouldMergeWhenEscaped) {
    Scope s;
    KoExpression* e = new KoAnd(testProgram(), s.var("a"), new KoReference(testProgram(), s.var("b")));
    // The blank must survive escaping, because a reader of the XML sees the entities as plain
    // ampersands and would otherwise read a&&b.
    EXPECT_EQ(svgCText(e), "(a&amp; &amp;b)");
    delete e;
}

// A compound operator prints its symbol escaped in front of "=", and nested operands escape likewise.
TEST(ExpressionEscaping, EscapesCompoundAssignmentsAndTheirOperands) {
    Scope s;
    // The call in the target forces the compound form, and the right operand adds two ampersands
    // that must stay apart, so one tree covers both rules.
    KoExpression* e =
        compound<KoLShift>(KoCallAddress::makeElementAccess(callOf(s.var("f"), {})),
                           new KoAnd(testProgram(), s.var("m"), new KoReference(testProgram(), s.var("k"))));
    EXPECT_EQ(cTextOf(e), "f()[0] <<= (m& &k)");
    EXPECT_EQ(svgCText(e), "f()[0] &lt;&lt;= (m&amp; &amp;k)");
    delete e;
}

// The ordinary C text of a binary has no blanks around its symbol, as in (a<b); this form is
// requested through printSpaced.
TEST(ExpressionText, SpacedFormPutsBlanksAroundTheSymbol) {
    Scope s;
    auto* e = new KoRShift(testProgram(), s.var("a"), decimal("2"));
    SourceText text;
    e->printSpaced(text);
    EXPECT_EQ(text.str(), "(a >> 2)");
    delete e;
}

} // namespace
