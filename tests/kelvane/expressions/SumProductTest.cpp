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
    auto* assignment = new KoAssignment(s.var("y"), e);
    s.statement(assignment);
    KoSumBuilder sums;
    sums.walk(s.body);
    KoProductBuilder products;
    products.walk(s.body);
    return assignment->right();
}

std::vector<int> signsOf(KoExpression* form) {
    return static_cast<KoSP*>(form)->signs();
}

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
    if (isKind<KoSP>(result)) {
        EXPECT_EQ(signsOf(result), GetParam().signs);
        for (KoExpression* term : static_cast<KoSP*>(result)->terms())
            EXPECT_EQ(term->parent(), result);
    }
    EXPECT_EQ(result->container(), s.body->instructions().first());
}

const FormCase formCases[] = {
    {"SubtractionChain",
     [](Scope& s) -> KoExpression* { return new KoMinus(new KoMinus(s.var("u"), s.var("v")), s.var("w")); },
     "KoSum",
     "(u)-(v)-(w)",
     {1, -1, -1}},
    {"SubtractionOfDifference",
     [](Scope& s) -> KoExpression* { return new KoMinus(s.var("u"), new KoMinus(s.var("v"), s.var("w"))); },
     "KoSum",
     "(u)-(v)+(w)",
     {1, -1, 1}},
    {"NegationFirst",
     [](Scope& s) -> KoExpression* { return new KoAdd(new KoUminus(s.var("u")), s.var("v")); },
     "KoSum",
     "-(u)+(v)",
     {-1, 1}},
    {"SubtractionOfNegation",
     [](Scope& s) -> KoExpression* { return new KoMinus(s.var("u"), new KoUminus(s.var("v"))); },
     "KoSum",
     "(u)+(v)",
     {1, 1}},
    {"NegationAlone",
     [](Scope& s) -> KoExpression* { return new KoUminus(s.var("u")); },
     "KoUminus",
     "-(u)",
     {}},
    {"DivisionChain",
     [](Scope& s) -> KoExpression* { return new KoDiv(new KoDiv(s.var("u"), s.var("v")), s.var("w")); },
     "KoProduct",
     "(u)/(v)/(w)",
     {1, -1, -1}},
    {"DivisionByQuotient",
     [](Scope& s) -> KoExpression* { return new KoDiv(s.var("u"), new KoDiv(s.var("v"), s.var("w"))); },
     "KoProduct",
     "(u)/(v)*(w)",
     {1, -1, 1}},
    {"ReciprocalFirst",
     [](Scope& s) -> KoExpression* { return new KoDiv(new KoDiv(decimal("1"), s.var("v")), s.var("w")); },
     "KoProduct",
     "(1)/(v)/(w)",
     {1, -1, -1}},
    {"ProductOfSum",
     [](Scope& s) -> KoExpression* { return new KoMult(s.var("x"), new KoAdd(s.var("y"), s.var("z"))); },
     "KoProduct",
     "(x)*((y)+(z))",
     {1, 1}},
    {"SumOfProducts",
     [](Scope& s) -> KoExpression* {
         return new KoAdd(new KoMult(s.var("a"), s.var("b")), new KoDiv(s.var("c"), s.var("d")));
     },
     "KoSum",
     "((a)*(b))+((c)/(d))",
     {1, 1}},
    {"ProductBelowComparison",
     [](Scope& s) -> KoExpression* { return new KoGreater(new KoMult(s.var("u"), s.var("v")), s.var("w")); },
     "KoGreater",
     "((u*v)>w)",
     {}},
    {"SumBelowComparison",
     [](Scope& s) -> KoExpression* { return new KoGreater(new KoAdd(s.var("u"), s.var("v")), s.var("w")); },
     "KoGreater",
     "(((u)+(v))>w)",
     {}},
    {"SumBelowProductBelowComparison",
     [](Scope& s) -> KoExpression* {
         return new KoGreater(new KoModulo(new KoAdd(s.var("u"), s.var("v")), s.var("w")), decimal("0"));
     },
     "KoGreater",
     "((((u)+(v))%w)>0)",
     {}},
    {"ProductInCallArgument",
     [](Scope& s) -> KoExpression* {
         return callOf(s.var("f"), {new KoMult(s.var("a"), s.var("b")), s.var("c")});
     },
     "KoCallFx",
     "f((a)*(b),c)",
     {}},
};

INSTANTIATE_TEST_SUITE_P(Builders, Forms, ::testing::ValuesIn(formCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FormTexts, ReciprocalAndNegativeFirstTerms) {
    Scope s;
    KoProduct product;
    product.addTerm(s.var("u"), -1);
    product.addTerm(s.var("v"), 1);
    EXPECT_EQ(cTextOf(&product), "1/(u)*(v)");
    EXPECT_EQ(labelOf(&product), "1/(u)*(v)");
    KoSum sum;
    EXPECT_EQ(cTextOf(&sum), "");
    sum.addTerm(new KoMinus(new KoUminus(s.var("u")), s.var("v")), 1);
    EXPECT_EQ(cTextOf(&sum), "-(u)-(v)");
}

TEST(FormCopies, CarryCopiesOfTheirTerms) {
    Scope s;
    KoSum sum;
    sum.addTerm(new KoMinus(s.var("u"), s.var("v")), 1);
    KoExpression* copy = sum.clone();
    EXPECT_EQ(cTextOf(copy), "(u)-(v)");
    EXPECT_NE(static_cast<KoSP*>(copy)->terms().first(), sum.terms().first());
    EXPECT_EQ(static_cast<KoSP*>(copy)->terms().first()->parent(), copy);
    delete copy;
}

TEST(FormDrawing, SumAndProductOfTwoTermsAtTheFirstCell) {
    DrawingContext context;
    Scope s;
    layoutBlockDiagram(*s.body, context);
    context.setCurrentBlock(s.body);
    auto drawn = [&](KoSP& form) {
        NodeDrawing::layout(form, context);
        form.setPosition(135, 96);
        SvgWriter svg(context);
        NodeDrawing::draw(form, svg);
        return svg.text();
    };
    KoSum sum;
    sum.addTerm(s.var("u"), 1);
    sum.addTerm(s.var("v"), -1);
    std::string svg = drawn(sum);
    EXPECT_NE(svg.find("<rect x=\"142\" y=\"101\" width=\"75\" height=\"21\" style=\"fill:yellow; "
                       "stroke:black;stroke-width:1\"/>"),
              std::string::npos)
        << svg;
    EXPECT_NE(svg.find("<text x=\"151\" y=\"108\""), std::string::npos);
    EXPECT_NE(svg.find("<text x=\"151\" y=\"119\""), std::string::npos);
    EXPECT_NE(svg.find("<text x=\"179\" y=\"111\""), std::string::npos);
    EXPECT_NE(svg.find(">SUM</text>"), std::string::npos);

    KoProduct product;
    product.addTerm(s.var("u"), 1);
    product.addTerm(s.var("v"), -1);
    svg = drawn(product);
    EXPECT_NE(svg.find("<polygon points=\"142,101 142,122 217,111\" style=\"fill:white; "
                       "stroke:black;stroke-width:1\"/>"),
              std::string::npos)
        << svg;
    EXPECT_NE(svg.find("<text x=\"151\" y=\"110\""), std::string::npos);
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
    bool enterOperator(KoBinary* operation) override {
        seen.push_back(cTextOf(operation));
        return true;
    }
};

KoBlock* blockOf(Scope& s, std::initializer_list<KoExpression*> expressions) {
    auto* block = new KoBlock(s.body, RWTPtrDlist<KoInstruction>());
    for (KoExpression* e : expressions)
        block->addInstruction(new KoExprInstr(block, listOf<KoExpression>({e})));
    return block;
}

TEST(FormWalker, VisitsStatementsAndExpressionsInSourceOrder) {
    Scope s;
    s.statement(new KoAssignment(s.var("x"), new KoAdd(s.var("a"), s.var("b"))));
    s.body->addInstruction(new KoIfThenElse(1, 2, new KoLower(s.var("c"), decimal("1")),
                                            blockOf(s, {new KoMult(s.var("t"), decimal("2"))}),
                                            blockOf(s, {new KoDiv(s.var("e"), decimal("3"))}), s.body));
    s.body->addInstruction(new KoDoWhile(3, new KoGreater(s.var("d"), decimal("0")),
                                         blockOf(s, {new KoModulo(s.var("d"), decimal("4"))}), s.body));
    auto* init = new KoExprInstr(
        s.body, listOf<KoExpression>({new KoAssignment(s.var("i"), new KoOr(s.var("i"), decimal("1")))}));
    auto* step = new KoExprInstr(
        s.body, listOf<KoExpression>({new KoAssignment(s.var("i"), new KoXor(s.var("i"), decimal("2")))}));
    s.body->addInstruction(new KoFor(
        4, init, new KoLowerEq(s.var("i"), decimal("9")), step,
        blockOf(s, {callOf(s.var("f"), {new KoAnd(s.var("p"), decimal("5")), s.var("q")})}), s.body));
    auto* labels = new KoSwitchLabels;
    labels->add(new KoSwitchLabel(5, new KoLShift(decimal("1"), decimal("2"))));
    auto* cases = new KoCases(s.body);
    cases->add(new KoCase(labels, blockOf(s, {new KoRShift(s.var("r"), decimal("1"))})));
    s.body->addInstruction(new KoSwitch(new KoEqual(s.var("k"), decimal("7")), cases, s.body));
    // Not entered: a returned value, a cast's and a sizeof's operand.
    auto* returned = new KoReturn(s.body, new KoNotEqual(s.var("a"), s.var("b")));
    s.body->addInstruction(returned);
    s.statement(new KoCast(new KoAndAnd(s.var("a"), s.var("b")), typeNamed("int")));
    s.statement(new KoSizeOf(new KoOrOr(s.var("a"), s.var("b"))));
    s.statement(new KoQuestion(
        new KoGreaterEq(s.var("a"), s.var("b")), new KoUminus(new KoAdd(s.var("u"), s.var("v"))),
        KoCallAddress::makeElementAccess(new KoAdd(s.var("m"), new KoMinus(s.var("j"), decimal("1"))))));

    RecordingWalker walker;
    walker.walk(s.body);
    const std::vector<std::string> expected = {
        "(a+b)", "(c<1)", "(t*2)",  "(e/3)",  "(d>0)",  "(d%4)", "(i|1)", "(i<=9)",
        "(i^2)", "(p&5)", "(r>>1)", "(1<<2)", "(a>=b)", "(u+v)", "(j-1)",
    };
    EXPECT_EQ(walker.seen, expected);
}

TEST(FormWalker, ForWithoutItsPartsWalksTheBody) {
    Scope s;
    s.body->addInstruction(
        new KoFor(1, nullptr, nullptr, nullptr, blockOf(s, {new KoAdd(s.var("a"), s.var("b"))}), s.body));
    RecordingWalker walker;
    walker.walk(s.body);
    EXPECT_EQ(walker.seen, std::vector<std::string>{"(a+b)"});
}

// The sum builder reaches the conditions of if statements and loops too.
TEST(SumBuilder, BuildsFormsInConditions) {
    Scope s;
    auto* condition = new KoLower(new KoAdd(s.var("a"), s.var("b")), s.var("c"));
    s.body->addInstruction(new KoIfThen(1, condition, blockOf(s, {}), s.body));
    auto* loop = new KoWhile(2, new KoAdd(s.var("a"), s.var("b")), blockOf(s, {}), s.body);
    s.body->addInstruction(loop);
    KoSumBuilder sums;
    sums.walk(s.body);
    EXPECT_TRUE(isKind<KoSum>(condition->left()));
    EXPECT_EQ(condition->left()->parent(), condition);
    ASSERT_TRUE(isKind<KoSum>(loop->condition()));
    EXPECT_EQ(loop->condition()->container(), loop);
    EXPECT_EQ(loop->condition()->parent(), nullptr);
    EXPECT_EQ(cTextOf(loop->condition()), "(a)+(b)");
}

// Where the holder cannot take a form (here a chain whose holder is gone), the chain stays whole and its
// operands keep their parents.
TEST(SumBuilder, LeavesAChainWholeWhereItCannotBePutInPlace) {
    Scope s;
    auto* negation = new KoUminus(s.var("a"));
    auto* chain = new KoAdd(negation, s.var("b"));
    KoSumBuilder sums;
    sums.walk(chain);
    EXPECT_EQ(chain->left(), negation);
    EXPECT_EQ(negation->parent(), chain);
    EXPECT_EQ(negation->operand()->parent(), negation);
    EXPECT_EQ(chain->right()->parent(), chain);
    EXPECT_EQ(cTextOf(chain), "(-(a)+b)");
    EXPECT_TRUE(testProgram().list<KoSum>().isEmpty());
    delete chain;
}

} // namespace
