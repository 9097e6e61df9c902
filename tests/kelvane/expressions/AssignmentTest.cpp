// Assignments in a diagram: the target's box stands right of the right side's and takes the link; the
// assignment itself draws nothing of its own and answers for the target.
#include "ExpressionBuilders.h"
#include "TestProgram.h"
#include "diagram/BlockLayout.h"
#include "diagram/DrawingContext.h"
#include "diagram/KoGrid.h"
#include "diagram/NodeDrawing.h"
#include "diagram/SvgWriter.h"
#include "model/KoLink.h"

#include <gtest/gtest.h>

namespace {

// Each test gets a fresh context, so grids and names from one layout can't reach another.
class AssignmentLayout : public ::testing::Test {
protected:
    DrawingContext context;
};

// Lays out x = 5 and follows the result from the link, through the grid positions, to the drawn
// text.
TEST_F(AssignmentLayout, TargetStandsRightOfTheValueAndTakesItsLink) {
    Scope s;
    KoCallVar* x = s.var("x");
    KoCste* five = decimal("5");
    auto* assignment = new KoAssignment(testProgram(), x, five);
    s.statement(assignment);
    layoutBlockDiagram(*s.body, context);

    // The assignment reports its target's name and position, so whatever links to the assignment
    // ends up at x's box.
    EXPECT_EQ(NodeDrawing::name(*assignment, context), NodeDrawing::name(*x, context));
    ASSERT_EQ(x->inputs().entries(), 1u);
    KoLink* link = x->inputs().first();
    EXPECT_EQ(link->source(), five);
    EXPECT_EQ(five->outputs().entries(), 1u);
    EXPECT_EQ(x->column(), five->column() + 1);
    EXPECT_EQ(x->row(), five->row());
    EXPECT_EQ(assignment->column(), x->column());
    EXPECT_EQ(assignment->row(), x->row());
    EXPECT_TRUE(context.gridOf(s.body)->holds(x));
    EXPECT_TRUE(context.gridOf(s.body)->holds(five));
    // For drawing, the assignment is represented by its value, five, although its name and
    // position are those of the target.
    EXPECT_EQ(NodeDrawing::diagramNode(*assignment), five);

    SvgWriter svg(context);
    NodeDrawing::draw(*assignment, svg);
    const std::string text = svg.text();
    // The value is written to the SVG before the target.
    EXPECT_LT(text.find(">Cste<"), text.find(">CallVar<"));
    EXPECT_EQ(text.find(">Assignment<"), std::string::npos);
}

// Only the left side counts as a target; a variable outside any assignment doesn't. Operands come
// in the order of evaluation in the diagram, the value first and the target last.
TEST(Assignment, KnowsItsTargetAndOperands) {
    Scope s;
    KoCallVar* x = s.var("x");
    KoCallVar* y = s.var("y");
    auto* assignment = new KoAssignment(testProgram(), x, y);
    EXPECT_TRUE(x->isAssignmentTarget());
    EXPECT_FALSE(y->isAssignmentTarget());
    EXPECT_FALSE(s.var("z")->isAssignmentTarget());
    RWTPtrDlist<KoExpression> operands = assignment->getOperands();
    ASSERT_EQ(operands.entries(), 2u);
    EXPECT_EQ(operands.first(), y);
    EXPECT_EQ(operands.last(), x);
    delete assignment;
}

TEST(Assignment, CompoundParserFormPrintsAsWrittenWithoutSideEffects) {
    Scope s;
    KoCallVar* x = s.var("x");
    KoAssignment* assignment = compound<KoAdd>(x, decimal("1"));
    auto* operation = static_cast<KoBinary*>(assignment->right());
    // The operation x+1 needs an x of its own, since the node on the left side already belongs to
    // the assignment.
    EXPECT_NE(operation->left(), x);
    EXPECT_EQ(cTextOf(assignment), "x = (x+1)");
    delete assignment;
}

// The C text keeps the compound form whenever the left side would otherwise be evaluated twice.
TEST(Assignment, CompoundFormKeepsTheSideEffectsOfTheLeftSideSingle) {
    Scope s;
    // The rows put an increment, a call and an assignment into the left side. Written out, the
    // first would be a[++i] = a[++i] - 2 and raise i twice. Each row holds a tree that the loop
    // below must delete.
    const std::pair<KoAssignment*, const char*> cases[] = {
        {compound<KoMinus>(KoCallAddress::makeElementAccess(new KoAdd(
                               testProgram(), s.var("a"), new KoForePlusPlus(testProgram(), s.var("i")))),
                           decimal("2")),
         "a[(++(i))] -= 2"},
        {compound<KoOr>(
             new KoCallField(testProgram(), "f", KoCallAddress::makeElementAccess(callOf(s.var("g"), {}))),
             decimal("1")),
         "(g()[0]).f |= 1"},
        {compound<KoRShift>(
             KoCallAddress::makeElementAccess(new KoAdd(
                 testProgram(), s.var("a"), new KoAssignment(testProgram(), s.var("j"), decimal("0")))),
             decimal("1")),
         "a[(j = 0)] >>= 1"},
    };
    for (auto [assignment, text] : cases) {
        EXPECT_EQ(cTextOf(assignment), text);
        delete assignment;
    }
}

// Deletes the original before printing the copy, so a node shared between the two trees would show
// up as a use after deletion.
TEST(Assignment, CloneOwnsCopiesOfBothSides) {
    Scope s;
    KoDefVar* x = declare(s.body, "x");
    auto* assignment =
        new KoAssignment(testProgram(), s.var("x"), new KoAdd(testProgram(), s.var("x"), decimal("1")));
    auto* copy = static_cast<KoAssignment*>(assignment->clone());
    EXPECT_NE(copy->left(), assignment->left());
    EXPECT_EQ(copy->left()->parent(), copy);
    EXPECT_EQ(copy->right()->parent(), copy);
    // Each x node registers as a use of the declaration: two in the original and two in the copy.
    // Deleting a tree must take its uses back, which leaves none at the end.
    EXPECT_EQ(x->uses().entries(), 4u);
    delete assignment;
    EXPECT_EQ(cTextOf(copy), "x = (x+1)");
    delete copy;
    EXPECT_TRUE(x->uses().isEmpty());
}

} // namespace
