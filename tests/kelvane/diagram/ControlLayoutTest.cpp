// Box sizes and placement of the control statements' table boxes.
#include "ControlBuilders.h"
#include "TestProgram.h"
#include "diagram/BlockLayout.h"
#include "diagram/DrawingContext.h"
#include "diagram/KoGrid.h"
#include "diagram/KoIfChainGrouper.h"
#include "diagram/NodeDrawing.h"
#include "diagram/SvgWriter.h"
#include "expressions/KoOrOr.h"
#include "model/KoIfElseIfElse.h"

#include <gtest/gtest.h>

namespace {

// Lays the block out as the function body does, after grouping its chains.
void layOut(KoBlock* body, DrawingContext& context) {
    // Grouping has to run before the layout, because an if statement is placed through the chain
    // the grouper gives it; chain() is what the tests below ask for its row.
    KoIfChainGrouper grouper;
    grouper.walk(body);
    layoutBlockDiagram(*body, context);
}

} // namespace

// for loop on line 20 whose longest part has the label length 12.
TEST(ControlLayout, ForBoxFitsItsLongestPart) {
    KoBlock* body = newBlock();
    // The null start and step leave the condition as the longest part. Its name has ten characters
    // and its label two more.
    KoFor* loop = addFor(body, 20, nullptr, var("abcdefghij", body), nullptr, newBlock(body));
    DrawingContext context;
    layOut(body, context);
    // The sizes in pixels fit cells of 45 by 32 less a margin of 15 and 11: 3 x 45 - 15 = 120 and
    // 4 x 32 - 11 = 117.
    EXPECT_EQ(loop->widthCells(), 3);
    EXPECT_EQ(loop->heightCells(), 4);
    EXPECT_EQ(loop->pixelWidth(), 120);
    EXPECT_EQ(loop->splitX(), 44);
    EXPECT_EQ(loop->pixelHeight(), 117);
    // Laying out the outer body has laid out the loop body too, even though that one is empty.
    EXPECT_NE(context.gridOf(loop->body()), nullptr);
    delete body;
}

TEST(ControlLayout, WhileBoxKeepsTwoCellsForAShortCondition) {
    KoBlock* body = newBlock();
    KoWhile* loop = addLoop<KoWhile>(body, 7, var("abcdef", body), newBlock(body));
    DrawingContext context;
    layOut(body, context);
    // Two cells give 2 x 45 - 15 = 75, and the height is that of three cells, 3 x 32 - 11 = 85.
    EXPECT_EQ(loop->pixelWidth(), 75);
    EXPECT_EQ(loop->splitX(), 20);
    EXPECT_EQ(loop->pixelHeight(), 85);
    delete body;
}

TEST(ControlLayout, EachBoxStartsARowOfItsOwnInColumnZero) {
    KoBlock* body = newBlock();
    KoWhile* first = addLoop<KoWhile>(body, 1, var("n", body), newBlock(body));
    KoIfThen* second = addIf(body, 2, var("a", body), newBlock(body));
    KoSwitch* third = addSwitch(body, 3, var("k", body), {});
    DrawingContext context;
    layOut(body, context);
    // Rows count the boxes, not the cells they cover: the box after the while loop is in row 1
    // although a loop box is several cells high. A lone if also has a chain, and it is the chain
    // that is placed.
    EXPECT_EQ(first->row(), 0);
    EXPECT_EQ(second->chain()->row(), 1);
    EXPECT_EQ(third->row(), 2);
    // The casts give the list one element type; three different pointer types could not be deduced
    // as one list.
    for (KoObject* node : {static_cast<KoObject*>(first), static_cast<KoObject*>(second->chain()),
                           static_cast<KoObject*>(third)}) {
        EXPECT_EQ(node->column(), 0);
        EXPECT_TRUE(context.gridOf(body)->holds(node));
    }
    delete body;
}

// Chain boxes are three cells per branch; the drawn frame is taller (88 pixels per branch).
TEST(ControlLayout, ChainBoxHasThreeCellsPerBranch) {
    DrawingContext context;
    KoBlock* body = newBlock();
    // The chain is a local object that is never added to body, so NodeDrawing::layout is called on
    // it directly instead of going through layOut.
    KoIfElseIfElse chain(testProgram(), body);
    chain.addBranch(newBlock(body), var("a", body), 10);
    chain.addBranch(newBlock(body), var("b", body), 11);
    // A null condition marks the final else. It has no condition pieces at all, unlike a condition
    // whose text is empty, which has one empty piece.
    chain.addBranch(newBlock(body), nullptr, 12);
    NodeDrawing::layout(chain, context);
    EXPECT_EQ(chain.heightCells(), 9);
    // "statement 3" and "exp3" beside the one-letter conditions.
    EXPECT_EQ(chain.widthCells(), 2);
    EXPECT_EQ(chain.conditionPieces(0), std::vector<std::string>{"a"});
    EXPECT_TRUE(chain.conditionPieces(2).empty());
    // The chain takes its line from its first branch.
    EXPECT_EQ(chain.getLine(), 10);
}

TEST(ControlLayout, ChainConditionIsCutAtEachOrOperator) {
    DrawingContext context;
    KoBlock* body = newBlock();
    KoIfElseIfElse chain(testProgram(), body);
    // The cut falls before each operator, so "||" opens the following piece and the first piece
    // has none. A single "|", as in the next branch, is not a cut.
    chain.addBranch(newBlock(body), var("p||q||r", body), 10);
    chain.addBranch(newBlock(body), var("p|q", body), 11);
    chain.addBranch(newBlock(body), var("||", body), 12);
    NodeDrawing::layout(chain, context);
    EXPECT_EQ(chain.conditionPieces(0), (std::vector<std::string>{"p", "||q", "||r"}));
    EXPECT_EQ(chain.conditionPieces(1), std::vector<std::string>{"p|q"});
    // A condition without any text left still takes one line.
    EXPECT_EQ(chain.conditionPieces(2), std::vector<std::string>{""});
    // (12 x 2) / 32 adds no cell for the two extra lines.
    EXPECT_EQ(chain.heightCells(), 9);
}

TEST(ControlLayout, ChainConditionOfAnOrExpressionShowsOneOperandPerLine) {
    DrawingContext context;
    KoBlock* body = newBlock();
    KoIfElseIfElse chain(testProgram(), body);
    chain.addBranch(newBlock(body), new KoOrOr(testProgram(), var("p", body), var("q", body)), 10);
    NodeDrawing::layout(chain, context);
    RWCString label;
    chain.branchCondition(0)->appendLabel(label);
    // Confirms that the expression's own label contains the operator, since the piece count below
    // depends on finding it there.
    ASSERT_NE(label.index("||"), RWCString::npos) << label;
    EXPECT_EQ(chain.conditionPieces(0).size(), 2u);
}

TEST(ControlLayout, SwitchHeightFollowsItsTableRows) {
    KoBlock* body = newBlock();
    KoSwitch* empty = addSwitch(body, 1, var("k", body), {});
    // Two groups with three labels in all; the null label is the default one.
    KoSwitch* groups =
        addSwitch(body, 2, var("k", body),
                  {{{{3, num(1)}, {4, num(2)}}, newBlock(body)}, {{{5, nullptr}}, newBlock(body)}});
    DrawingContext context;
    layOut(body, context);
    // The divisions drop the remainder: 19 / 6 gives 3 cells for the switch without groups, and 47
    // / 6 gives 7 for the other.
    EXPECT_EQ(empty->heightCells(), (4 * 2 + 11) / 6);
    EXPECT_EQ(groups->heightCells(), (4 * 9 + 11) / 6);
    // "default" widens the label column to seven characters.
    EXPECT_EQ(groups->widthCells(), 2);
    // 75 is the pixel width of two cells, shared out in the ratio 7 to 3, so the split is at 525 /
    // 10 = 52.
    EXPECT_EQ(groups->splitX(), (75 * 7) / (7 + 3));
    delete body;
}
