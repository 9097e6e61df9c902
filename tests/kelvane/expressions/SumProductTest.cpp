// The sum and product forms: what the builders make of operator chains, the forms' texts, and the walk
// that carries the builders through a function body.
#include "ExpressionBuilders.h"
#include "TestProgram.h"
#include "diagram/BlockLayout.h"
#include "diagram/DrawingContext.h"
#include "diagram/NodeDrawing.h"
#include "diagram/SvgWriter.h"
#include "expressions/KoProduct.h"
#include "expressions/KoProductBuilder.h"
#include "expressions/KoSum.h"
#include "expressions/KoSumBuilder.h"
#include "model/KoCase.h"
#include "model/KoCases.h"
#include "model/KoDoWhile.h"
#include "expressions/KoFormWalker.h"
#include "model/KoFor.h"
#include "model/KoIfThen.h"
#include "model/KoIfThenElse.h"
#include "model/KoReturn.h"
#include "model/KoSwitch.h"
#include "model/KoSwitchLabel.h"
#include "model/KoSwitchLabels.h"
#include "model/KoWhile.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Runs both builders over a body holding y = e, as the function diagram preparation does, and returns
// the right side that results.
KoExpression* buildForms(Scope& s, KoExpression* e) {
    // The assignment gives e a holder, so that a builder has a place in which to put the form
    // instead of e.
    auto* assignment = new KoAssignment(testProgram(), s.var("y"), e);
    s.statement(assignment);
    KoSumBuilder sums;
    sums.walk(s.body);
    // The products are built on the tree the sum builder left. In x*(y+z) the factor y+z is
    // therefore already a sum when the product takes it in.
    KoProductBuilder products;
    products.walk(s.body);
    // Read back from the assignment, because e may have been replaced and must not be used after
    // the walks.
    return assignment->right();
}

// The cast is unchecked: the caller must know that the expression is a sum or a product.
std::vector<int> signsOf(KoExpression* form) {
    return static_cast<KoSP*>(form)->signs();
}

// The signs run parallel to the terms: 1 for a term added or multiplied, -1 for one subtracted or
// divided by. They stay empty where the result is neither a sum nor a product.
struct FormCase {
    const char* name;
    std::function<KoExpression*(Scope&)> build;
    const char* formClass;
    const char* cText;
    std::vector<int> signs;
};

class Forms : public ::testing::TestWithParam<FormCase> {};

TEST_P(Forms, ChainsBecomeOneForm) {
    Scope s;
    KoExpression* result = buildForms(s, GetParam().build(s));
    EXPECT_EQ(result->className(), GetParam().formClass);
    EXPECT_EQ(cTextOf(result), GetParam().cText);
    // Some cases end in a negation, a comparison or a call, which have no signs or terms to
    // compare.
    if (isKind<KoSP>(result)) {
        EXPECT_EQ(signsOf(result), GetParam().signs);
        // The terms came from operators that the form replaces, so each must now name the form as
        // its parent.
        for (KoExpression* term : static_cast<KoSP*>(result)->terms())
            EXPECT_EQ(term->parent(), result);
    }
    // The body's one instruction is the assignment statement, and a form put in place must have it
    // as container just as the old expression had.
    EXPECT_EQ(result->container(), s.body->instructions().first());
}

const FormCase formCases[] = {
    {"SubtractionChain",
     [](Scope& s) -> KoExpression* {
         // The usual shape of u - v - w, nested to the left. The inner difference dissolves into
         // the outer one and gives three terms.
         return new KoMinus(testProgram(), new KoMinus(testProgram(), s.var("u"), s.var("v")), s.var("w"));
     },
     "KoSum",
     "(u)-(v)-(w)",
     {1, -1, -1}},
    {"SubtractionOfDifference",
     [](Scope& s) -> KoExpression* {
         // The outer minus flips the signs inside the bracket: v gets -1, and w gets -1 * -1 = 1.
         return new KoMinus(testProgram(), s.var("u"), new KoMinus(testProgram(), s.var("v"), s.var("w")));
     },
     "KoSum",
     "(u)-(v)+(w)",
     {1, -1, 1}},
    {"NegationFirst",
     [](Scope& s) -> KoExpression* {
         // The negation becomes the sign of the first term and is no longer a node. With no
         // operator around it, as in NegationAlone, it stays as it is.
         return new KoAdd(testProgram(), new KoUminus(testProgram(), s.var("u")), s.var("v"));
     },
     "KoSum",
     "-(u)+(v)",
     {-1, 1}},
    {"SubtractionOfNegation",
     [](Scope& s) -> KoExpression* {
         // Two minus signs cancel: -1 * -1 = 1, so v is simply added.
         return new KoMinus(testProgram(), s.var("u"), new KoUminus(testProgram(), s.var("v")));
     },
     "KoSum",
     "(u)+(v)",
     {1, 1}},
    {"NegationAlone",
     [](Scope& s) -> KoExpression* { return new KoUminus(testProgram(), s.var("u")); },
     "KoUminus",
     "-(u)",
     {}},
    {"DivisionChain",
     [](Scope& s) -> KoExpression* {
         return new KoDiv(testProgram(), new KoDiv(testProgram(), s.var("u"), s.var("v")), s.var("w"));
     },
     "KoProduct",
     "(u)/(v)/(w)",
     {1, -1, -1}},
    // An integer quotient rounds toward zero: a product that divides, or a divisor that is a product,
    // keeps its parentheses as a factor of its own; a product that only multiplies joins the chain.
    {"DivisionByQuotient",
     [](Scope& s) -> KoExpression* {
         // Why the bracket stays: with 8, 3 and 2, 8/(3/2) is 8/1 = 8, but 8/3*2 is 2*2 = 4.
         return new KoDiv(testProgram(), s.var("u"), new KoDiv(testProgram(), s.var("v"), s.var("w")));
     },
     "KoProduct",
     "(u)/((v)/(w))",
     {1, -1}},
    {"ProductOfQuotient",
     [](Scope& s) -> KoExpression* {
         // Even a multiplied quotient stays whole: 2*(3/2) is 2*1 = 2, while 2*3/2 is 6/2 = 3.
         return new KoMult(testProgram(), s.var("u"), new KoDiv(testProgram(), s.var("v"), s.var("w")));
     },
     "KoProduct",
     "(u)*((v)/(w))",
     {1, 1}},
    {"DivisionByProduct",
     [](Scope& s) -> KoExpression* {
         // Two terms, not three: v*w is a single divisor with the sign -1.
         return new KoDiv(testProgram(), s.var("u"), new KoMult(testProgram(), s.var("v"), s.var("w")));
     },
     "KoProduct",
     "(u)/((v)*(w))",
     {1, -1}},
    {"ProductOfProduct",
     [](Scope& s) -> KoExpression* {
         // With multiplication alone the bracket can go, and all three factors become terms of one
         // product.
         return new KoMult(testProgram(), s.var("u"), new KoMult(testProgram(), s.var("v"), s.var("w")));
     },
     "KoProduct",
     "(u)*(v)*(w)",
     {1, 1, 1}},
    {"QuotientTimesFactor",
     [](Scope& s) -> KoExpression* {
         // A quotient at the front may join the chain, as evaluation from left to right does it
         // first anyway: (7/2)*2 and 7/2*2 are both 6.
         return new KoMult(testProgram(), new KoDiv(testProgram(), s.var("u"), s.var("v")), s.var("w"));
     },
     "KoProduct",
     "(u)/(v)*(w)",
     {1, -1, 1}},
    {"ReciprocalFirst",
     [](Scope& s) -> KoExpression* {
         // The written 1 is an ordinary first term with sign 1. The printed "1/" of a product that
         // starts with a divisor is another matter, tested in FormTexts.
         return new KoDiv(testProgram(), new KoDiv(testProgram(), decimal("1"), s.var("v")), s.var("w"));
     },
     "KoProduct",
     "(1)/(v)/(w)",
     {1, -1, -1}},
    {"ProductOfSum",
     [](Scope& s) -> KoExpression* {
         // The sum is a factor of its own and keeps its bracket; its operands y and z do not
         // become terms of the product.
         return new KoMult(testProgram(), s.var("x"), new KoAdd(testProgram(), s.var("y"), s.var("z")));
     },
     "KoProduct",
     "(x)*((y)+(z))",
     {1, 1}},
    {"SumOfProducts",
     [](Scope& s) -> KoExpression* {
         return new KoAdd(testProgram(), new KoMult(testProgram(), s.var("a"), s.var("b")),
                          new KoDiv(testProgram(), s.var("c"), s.var("d")));
     },
     "KoSum",
     "((a)*(b))+((c)/(d))",
     {1, 1}},
    {"ProductBelowComparison",
     [](Scope& s) -> KoExpression* {
         // The text "u*v", without brackets around each operand, is that of the plain operator:
         // below a comparison no product form is built. The next case shows that a sum form is.
         return new KoGreater(testProgram(), new KoMult(testProgram(), s.var("u"), s.var("v")), s.var("w"));
     },
     "KoGreater",
     "((u*v)>w)",
     {}},
    {"SumBelowComparison",
     [](Scope& s) -> KoExpression* {
         return new KoGreater(testProgram(), new KoAdd(testProgram(), s.var("u"), s.var("v")), s.var("w"));
     },
     "KoGreater",
     "(((u)+(v))>w)",
     {}},
    {"SumBelowProductBelowComparison",
     [](Scope& s) -> KoExpression* {
         // The sum builder goes down through more than one operator: the addition lies below a
         // modulo, which lies below the comparison.
         return new KoGreater(
             testProgram(),
             new KoModulo(testProgram(), new KoAdd(testProgram(), s.var("u"), s.var("v")), s.var("w")),
             decimal("0"));
     },
     "KoGreater",
     "((((u)+(v))%w)>0)",
     {}},
    {"ProductInCallArgument",
     [](Scope& s) -> KoExpression* {
         // The call stays the top expression; the product form takes the place of its first
         // argument and the second is unchanged.
         return callOf(s.var("f"), {new KoMult(testProgram(), s.var("a"), s.var("b")), s.var("c")});
     },
     "KoCallFx",
     "f((a)*(b),c)",
     {}},
};

// The case name becomes part of the test name, so it has to be unique in the table and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Builders, Forms, ::testing::ValuesIn(formCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FormTexts, ReciprocalAndNegativeFirstTerms) {
    Scope s;
    KoProduct product(testProgram());
    // A product that starts with a divisor has nothing to divide, so the text supplies a leading
    // 1.
    product.addTerm(s.var("u"), -1);
    product.addTerm(s.var("v"), 1);
    EXPECT_EQ(cTextOf(&product), "1/(u)*(v)");
    EXPECT_EQ(labelOf(&product), "1/(u)*(v)");
    KoSum sum(testProgram());
    // A sum without terms prints as empty text.
    EXPECT_EQ(cTextOf(&sum), "");
    // A single addTerm() call takes the whole chain apart: the text shows u and v each with its
    // own minus sign, and no nested difference.
    sum.addTerm(new KoMinus(testProgram(), new KoUminus(testProgram(), s.var("u")), s.var("v")), 1);
    EXPECT_EQ(cTextOf(&sum), "-(u)-(v)");
}

TEST(FormCopies, CarryCopiesOfTheirTerms) {
    Scope s;
    KoSum sum(testProgram());
    sum.addTerm(new KoMinus(testProgram(), s.var("u"), s.var("v")), 1);
    KoExpression* copy = sum.clone();
    EXPECT_EQ(cTextOf(copy), "(u)-(v)");
    // A term can name only one form as its parent, so the copy needs term objects of its own.
    EXPECT_NE(static_cast<KoSP*>(copy)->terms().first(), sum.terms().first());
    EXPECT_EQ(static_cast<KoSP*>(copy)->terms().first()->parent(), copy);
    delete copy;
}

TEST(FormDrawing, SumAndProductOfTwoTermsAtTheFirstCell) {
    DrawingContext context;
    Scope s;
    // Laying out the still empty body gives it the grid that the later layout calls work in.
    layoutBlockDiagram(*s.body, context);
    context.setCurrentBlock(s.body);
    // Positions the form at a fixed point after layout, so that the coordinates below do not
    // depend on the grid. It relies on the current block set above.
    auto drawn = [&](KoSP& form) {
        NodeDrawing::layout(form, context);
        form.setPosition(135, 96);
        SvgWriter svg(context);
        NodeDrawing::draw(form, svg);
        return svg.text();
    };
    KoSum sum(testProgram());
    sum.addTerm(s.var("u"), 1);
    sum.addTerm(s.var("v"), -1);
    std::string svg = drawn(sum);
    // As with a variable's box, the shape starts 7 right of and 5 below the position: 135 + 7 =
    // 142 and 96 + 5 = 101.
    EXPECT_NE(svg.find("<rect x=\"142\" y=\"101\" width=\"75\" height=\"21\" style=\"fill:yellow; "
                       "stroke:black;stroke-width:1\"/>"),
              std::string::npos)
        << svg;
    // There is one sign for each term, in a column at x 151 and 11 apart. The third text is
    // centred in the box, at 142 + 75/2 = 179 in integers.
    EXPECT_NE(svg.find("<text x=\"151\" y=\"108\""), std::string::npos);
    EXPECT_NE(svg.find("<text x=\"151\" y=\"119\""), std::string::npos);
    EXPECT_NE(svg.find("<text x=\"179\" y=\"111\""), std::string::npos);
    EXPECT_NE(svg.find(">SUM</text>"), std::string::npos);

    KoProduct product(testProgram());
    product.addTerm(s.var("u"), 1);
    product.addTerm(s.var("v"), -1);
    svg = drawn(product);
    // A triangle in the same area as the sum's box: its left side runs from 101 to 101 + 21 = 122,
    // and its tip is at 142 + 75 = 217, halfway down.
    EXPECT_NE(svg.find("<polygon points=\"142,101 142,122 217,111\" style=\"fill:white; "
                       "stroke:black;stroke-width:1\"/>"),
              std::string::npos)
        << svg;
    EXPECT_NE(svg.find("<text x=\"151\" y=\"110\""), std::string::npos);
    // The bytes C3 97 are the multiplication sign in UTF-8, and C3 B7 below is the division sign.
    // Each hex escape ends at the "<", which is not a hex digit.
    EXPECT_NE(svg.find("\xC3\x97</text>"), std::string::npos);
    EXPECT_NE(svg.find("<text x=\"151\" y=\"121\""), std::string::npos);
    EXPECT_NE(svg.find("\xC3\xB7</text>"), std::string::npos);
    EXPECT_EQ(svg.find("SUM"), std::string::npos);
    context.setCurrentBlock(nullptr);
}

// A walker that records every binary operator it is handed, in order, and walks on into its operands.
class RecordingWalker : public KoFormWalker {
public:
    std::vector<std::string> seen;

private:
    // Returning true is what sends the walk on into the operands. The text is stored instead of
    // the pointer, so the order can be compared with plain strings.
    bool enterOperator(KoBinary* operation) override {
        seen.push_back(cTextOf(operation));
        return true;
    }
};

// The block gets the body as its enclosing scope but is not added to it: the statement it is
// passed to has to hold it. Each expression becomes a statement of its own.
KoBlock* blockOf(Scope& s, std::initializer_list<KoExpression*> expressions) {
    auto* block = new KoBlock(testProgram(), s.body, RWTPtrDlist<KoInstruction>());
    for (KoExpression* e : expressions)
        block->addInstruction(new KoExprInstr(testProgram(), block, listOf<KoExpression>({e})));
    return block;
}

// The operators and operands differ from place to place, so each recorded text tells which part of
// which statement was reached.
TEST(FormWalker, VisitsStatementsAndExpressionsInSourceOrder) {
    Scope s;
    // The assignment itself does not appear in the expected list, only the addition on its right
    // side.
    s.statement(
        new KoAssignment(testProgram(), s.var("x"), new KoAdd(testProgram(), s.var("a"), s.var("b"))));
    // Expected order: the condition, the block for true, then the block for false.
    s.body->addInstruction(
        new KoIfThenElse(testProgram(), 1, 2, new KoLower(testProgram(), s.var("c"), decimal("1")),
                         blockOf(s, {new KoMult(testProgram(), s.var("t"), decimal("2"))}),
                         blockOf(s, {new KoDiv(testProgram(), s.var("e"), decimal("3"))}), s.body));
    // The condition is expected before the body, although it stands after the body in a do-while.
    s.body->addInstruction(
        new KoDoWhile(testProgram(), 3, new KoGreater(testProgram(), s.var("d"), decimal("0")),
                      blockOf(s, {new KoModulo(testProgram(), s.var("d"), decimal("4"))}), s.body));
    auto* init =
        new KoExprInstr(testProgram(), s.body,
                        listOf<KoExpression>({new KoAssignment(
                            testProgram(), s.var("i"), new KoOr(testProgram(), s.var("i"), decimal("1")))}));
    auto* step =
        new KoExprInstr(testProgram(), s.body,
                        listOf<KoExpression>({new KoAssignment(
                            testProgram(), s.var("i"), new KoXor(testProgram(), s.var("i"), decimal("2")))}));
    // The three parts of the head come first, as initialisation, condition and step, and then the
    // body. The "&" in the body is reached through a call argument.
    s.body->addInstruction(new KoFor(
        testProgram(), 4, init, new KoLowerEq(testProgram(), s.var("i"), decimal("9")), step,
        blockOf(s, {callOf(s.var("f"), {new KoAnd(testProgram(), s.var("p"), decimal("5")), s.var("q")})}),
        s.body));
    auto* labels = new KoSwitchLabels(testProgram());
    // The label's shift is expected after the one in the case's block: "(r>>1)" comes before
    // "(1<<2)".
    labels->add(new KoSwitchLabel(testProgram(), 5, new KoLShift(testProgram(), decimal("1"), decimal("2"))));
    auto* cases = new KoCases(testProgram(), s.body);
    cases->add(new KoCase(testProgram(), labels,
                          blockOf(s, {new KoRShift(testProgram(), s.var("r"), decimal("1"))})));
    // The switched expression "(k==7)" is missing from the expected list: the walk is to reach the
    // cases without recording it.
    s.body->addInstruction(
        new KoSwitch(testProgram(), new KoEqual(testProgram(), s.var("k"), decimal("7")), cases, s.body));
    // Not entered: a returned value, a cast's and a sizeof's operand.
    auto* returned =
        new KoReturn(testProgram(), s.body, new KoNotEqual(testProgram(), s.var("a"), s.var("b")));
    s.body->addInstruction(returned);
    s.statement(
        new KoCast(testProgram(), new KoAndAnd(testProgram(), s.var("a"), s.var("b")), typeNamed("int")));
    s.statement(new KoSizeOf(testProgram(), new KoOrOr(testProgram(), s.var("a"), s.var("b"))));
    // The condition is recorded first, then one operator from each branch: "(u+v)" below the
    // negation and "(j-1)" inside the element access. The addition that makeElementAccess() is
    // given is not recorded.
    s.statement(new KoQuestion(
        testProgram(), new KoGreaterEq(testProgram(), s.var("a"), s.var("b")),
        new KoUminus(testProgram(), new KoAdd(testProgram(), s.var("u"), s.var("v"))),
        KoCallAddress::makeElementAccess(
            new KoAdd(testProgram(), s.var("m"), new KoMinus(testProgram(), s.var("j"), decimal("1"))))));

    RecordingWalker walker;
    walker.walk(s.body);
    const std::vector<std::string> expected = {
        "(a+b)", "(c<1)", "(t*2)",  "(e/3)",  "(d>0)",  "(d%4)", "(i|1)", "(i<=9)",
        "(i^2)", "(p&5)", "(r>>1)", "(1<<2)", "(a>=b)", "(u+v)", "(j-1)",
    };
    EXPECT_EQ(walker.seen, expected);
}

// Initialisation, condition and step are all null, as in for (;;). The walk must pass over them
// and still reach the body.
TEST(FormWalker, ForWithoutItsPartsWalksTheBody) {
    Scope s;
    s.body->addInstruction(new KoFor(testProgram(), 1, nullptr, nullptr, nullptr,
                                     blockOf(s, {new KoAdd(testProgram(), s.var("a"), s.var("b"))}), s.body));
    RecordingWalker walker;
    walker.walk(s.body);
    EXPECT_EQ(walker.seen, std::vector<std::string>{"(a+b)"});
}

// The sum builder reaches the conditions of if statements and loops too.
TEST(SumBuilder, BuildsFormsInConditions) {
    Scope s;
    // The sum lies below the comparison, so the comparison object stays and can be asked for its
    // new left side. The loop's condition is the sum itself, so it has to be read again from the
    // loop.
    auto* condition =
        new KoLower(testProgram(), new KoAdd(testProgram(), s.var("a"), s.var("b")), s.var("c"));
    s.body->addInstruction(new KoIfThen(testProgram(), 1, condition, blockOf(s, {}), s.body));
    auto* loop = new KoWhile(testProgram(), 2, new KoAdd(testProgram(), s.var("a"), s.var("b")),
                             blockOf(s, {}), s.body);
    s.body->addInstruction(loop);
    KoSumBuilder sums;
    sums.walk(s.body);
    EXPECT_TRUE(isKind<KoSum>(condition->left()));
    EXPECT_EQ(condition->left()->parent(), condition);
    // An assertion, because the checks after it make sense only if the condition was replaced.
    ASSERT_TRUE(isKind<KoSum>(loop->condition()));
    // A form at the top of a condition has the loop as container and no parent, whereas the one in
    // the if has the comparison as its parent.
    EXPECT_EQ(loop->condition()->container(), loop);
    EXPECT_EQ(loop->condition()->parent(), nullptr);
    EXPECT_EQ(cTextOf(loop->condition()), "(a)+(b)");
}

// Where the holder cannot take a form (here a chain whose holder is gone), the chain stays whole and its
// operands keep their parents.
TEST(SumBuilder, LeavesAChainWholeWhereItCannotBePutInPlace) {
    Scope s;
    auto* negation = new KoUminus(testProgram(), s.var("a"));
    auto* chain = new KoAdd(testProgram(), negation, s.var("b"));
    KoSumBuilder sums;
    // The walk starts at the bare expression, which is in no statement and below no other
    // expression, so a finished form would have nowhere to go.
    sums.walk(chain);
    // A sum would have dissolved the negation into a sign and taken a and b as its terms. The
    // checks show that none of these links was changed.
    EXPECT_EQ(chain->left(), negation);
    EXPECT_EQ(negation->parent(), chain);
    EXPECT_EQ(negation->operand()->parent(), negation);
    EXPECT_EQ(chain->right()->parent(), chain);
    EXPECT_EQ(cTextOf(chain), "(-(a)+b)");
    // An abandoned attempt must not leave a form behind in the program's list of sums.
    EXPECT_TRUE(testProgram().list<KoSum>().isEmpty());
    delete chain;
}

} // namespace
