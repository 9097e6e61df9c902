// The control statements: table boxes whose bodies are diagrams of their own.
#include "diagram/KindDrawing.h"

#include "common/TextServices.h"
#include "diagram/BlockLayout.h"
#include "diagram/BodyDiagramFile.h"
#include "diagram/DiagramGeometry.h"
#include "diagram/DrawingContext.h"
#include "diagram/KoGrid.h"
#include "diagram/KoIfChainGrouper.h"
#include "diagram/NodeBox.h"
#include "diagram/NodeDrawing.h"
#include "diagram/TableBox.h"
#include "expressions/KoExpression.h"
#include "model/KoBlock.h"
#include "model/KoCase.h"
#include "model/KoCases.h"
#include "model/KoConditional.h"
#include "model/KoFor.h"
#include "model/KoIfElseIfElse.h"
#include "model/KoLoop.h"
#include "model/KoSwitch.h"
#include "model/KoSwitchLabel.h"
#include "model/KoSwitchLabels.h"

#include <algorithm>

using namespace DiagramGeometry;

namespace KindDrawing {

namespace {

using BodyDiagramNames = DrawingContext::BodyDiagramNames;

// Starts a grid row with the box and lays out the loop's body as a diagram of its own.
void placeLoopBox(KoLoop& loop, DrawingContext& context) {
    KoGrid* grid = context.currentGrid();
    // rowCount read before place is the index of the next new row, so the loop starts a row of its
    // own; without a grid it stays at row 0 and is not placed.
    loop.setCell(grid ? grid->rowCount() : 0, 0);
    NodeBox::computeSize(loop);
    // Asked for before the body's layout, which takes element numbers of its own.
    NodeDrawing::name(loop, context);
    if (grid)
        grid->place(&loop);
    if (loop.body())
        layoutBlockDiagram(*loop.body(), context);
}

void writeLoopBody(KoLoop& loop, const std::string& path, DrawingContext& context) {
    if (loop.body())
        writeBodyDiagram(*loop.body(), path, context);
}

} // namespace

// Sets the lengths for the box's size in characters: 10 for "statements", 3 for "exp", and the
// condition's label or 1 when there is none. placeLoopBox comes last because it computes the size.
void layoutThirds(KoLoop& loop, DrawingContext& context) {
    KoDiagramBox& box = loop.box();
    box.labelParts = 2;
    box.labelLen = 10;
    box.firstPartLen = 3;
    box.secondPartLen = loop.condition() ? loop.condition()->labelLength() : 1;
    box.widthCells = 2;
    box.heightCells = 3;
    placeLoopBox(loop, context);
}

// The table has three equal bands, for title, condition and statements, with text centres at 1/6,
// 3/6 and 5/6 of the height. With ph 60 the bands start at 0, 20 and 40 and the texts sit at 10,
// 30 and 50. The body's file name is chosen first because the link needs it; the body itself is
// written after the group is closed.
SvgWriter& drawThirds(KoLoop& loop, SvgWriter& os, std::string_view title) {
    BodyDiagramNames names = os.context().bodyDiagramNames(loop.getLine() + 1);
    const KoDiagramBox& box = loop.box();
    const int x = box.x + cellWidth / 6;
    const int y0 = box.y + cellHeight / 6;
    const int pw = box.pixelWidth;
    const int ph = box.pixelHeight;
    const int split = box.splitX;
    TableBox::openGroup(os, loop);
    // Painted first as a background, so a pixel lost to rounding shows white: ph 50 gives bands of
    // 16 starting at 0, 16 and 33.
    TableBox::rect(os, x, y0, pw, ph, TableBox::white);
    TableBox::rect(os, x, y0, pw, ph / 3, TableBox::yellow);
    TableBox::rect(os, x, y0 + ph / 3, split, ph / 3, TableBox::lightGreen);
    TableBox::rect(os, x + split, y0 + ph / 3, pw - split, ph / 3, TableBox::white);
    TableBox::rect(os, x, y0 + 2 * ph / 3, pw, ph / 3, TableBox::cyan);
    TableBox::text(os, x + pw / 2, y0 + ph / 6, title, false);
    TableBox::text(os, x + split / 2, y0 + 3 * ph / 6, "exp");
    TableBox::valueText(os, x + (split + pw) / 2, y0 + 3 * ph / 6, loop.condition());
    TableBox::openLink(os, names.linkTarget);
    TableBox::text(os, x + pw / 2, y0 + 5 * ph / 6, "statements");
    TableBox::closeLink(os);
    NodeBox::drawCaption(loop, os);
    TableBox::closeGroup(os);
    writeLoopBody(loop, names.filePath, os.context());
    return os;
}

// As in layoutThirds, the lengths are characters: 7 fits "1st exp", and the value column takes the
// longest of the three expressions, or 1 if all are missing.
void layoutFor(KoFor& loop, DrawingContext& context) {
    KoDiagramBox& box = loop.box();
    box.labelLen = 10;
    box.labelParts = 2;
    box.firstPartLen = 7;
    box.secondPartLen = 1;
    if (loop.condition())
        box.secondPartLen = std::max(box.secondPartLen, loop.condition()->labelLength());
    if (loop.init())
        box.secondPartLen = std::max(box.secondPartLen, loop.init()->labelLength());
    if (loop.step())
        box.secondPartLen = std::max(box.secondPartLen, loop.step()->labelLength());
    box.heightCells = 4;
    placeLoopBox(loop, context);
}

// Six bands: one for the title, one for each expression and two for the statements. The first four
// text centres are odd twelfths of the height: with ph 72 the bands are 12 high, those texts sit
// at 6, 18, 30 and 42, and "statements" sits at 60, the middle of its double band.
SvgWriter& drawFor(KoFor& loop, SvgWriter& os) {
    BodyDiagramNames names = os.context().bodyDiagramNames(loop.getLine() + 1);
    const KoDiagramBox& box = loop.box();
    const int x = box.x + cellWidth / 6;
    const int y0 = box.y + cellHeight / 6;
    const int pw = box.pixelWidth;
    const int ph = box.pixelHeight;
    const int split = box.splitX;
    const int valueX = x + (split + pw) / 2;
    TableBox::openGroup(os, loop);
    TableBox::rect(os, x, y0, pw, ph, TableBox::white);
    TableBox::rect(os, x, y0, pw, ph / 6, TableBox::yellow);
    for (int k = 1; k <= 3; ++k) {
        TableBox::rect(os, x, y0 + k * ph / 6, split, ph / 6, TableBox::lightGreen);
        TableBox::rect(os, x + split, y0 + k * ph / 6, pw - split, ph / 6, TableBox::white);
    }
    TableBox::rect(os, x, y0 + 4 * ph / 6, pw, 2 * ph / 6, TableBox::cyan);
    TableBox::text(os, x + pw / 2, y0 + ph / 12, "For", false);
    TableBox::text(os, x + split / 2, y0 + 3 * ph / 12, "1st exp");
    TableBox::text(os, x + split / 2, y0 + 5 * ph / 12, "2nd exp");
    TableBox::text(os, x + split / 2, y0 + 7 * ph / 12, "3rd exp");
    // A missing expression leaves its cell empty; for (;;) leaves all three empty.
    if (loop.init())
        TableBox::valueText(os, valueX, y0 + 3 * ph / 12, loop.init());
    if (loop.condition())
        TableBox::valueText(os, valueX, y0 + 5 * ph / 12, loop.condition());
    if (loop.step())
        TableBox::valueText(os, valueX, y0 + 7 * ph / 12, loop.step());
    TableBox::openLink(os, names.linkTarget);
    TableBox::text(os, x + pw / 2, y0 + 5 * ph / 6, "statements");
    TableBox::closeLink(os);
    NodeBox::drawCaption(loop, os);
    TableBox::closeGroup(os);
    writeLoopBody(loop, names.filePath, os.context());
    return os;
}

KoObject* conditionalDiagramNode(KoConditional& statement) {
    return statement.chain();
}

// An if statement is laid out through its chain, which the grouper is run for only while there is
// none. If there is still none afterwards, nothing is laid out.
void layoutConditional(KoConditional& statement, DrawingContext& context) {
    if (!statement.chain()) {
        KoIfChainGrouper grouper;
        grouper.walk(&statement);
    }
    if (statement.chain())
        NodeDrawing::layout(*statement.chain(), context);
}

SvgWriter& drawConditional(KoConditional& statement, SvgWriter& os) {
    if (statement.chain())
        NodeDrawing::draw(*statement.chain(), os);
    return os;
}

namespace {

// Height of the rows of one branch: head, condition (one text line per piece) and statements.
constexpr int headHeight = 22;
constexpr int pieceHeight = 12;
// Four times headHeight: one for the head, one for the condition and two for the statements.
constexpr int branchHeight = 88;

std::string numbered(std::string_view text, int number) {
    return std::string(text) + std::to_string(number);
}

} // namespace

// Works out the character lengths over all branches, then places the chain as one box and lays out
// each branch body on its own grid. A chain of If, Else If and Else starts at 9 cells high, three
// for each branch.
void layoutIfChain(KoIfElseIfElse& chain, DrawingContext& context) {
    KoDiagramBox& box = chain.box();
    box.labelLen = 7;
    box.labelParts = 2;
    box.firstPartLen = 0;
    box.secondPartLen = 0;
    chain.cutConditions();
    int height = 3 * chain.branchCount();
    for (int i = 0; i < chain.branchCount(); ++i) {
        const int number = i + 1;
        const int expLength = static_cast<int>(numbered("exp", number).size());
        box.labelLen = std::max(box.labelLen, static_cast<int>(numbered("statement ", number).size()));
        box.firstPartLen = std::max(box.firstPartLen, expLength);
        // An Else has no condition, so it adds neither to the value column nor to the extra
        // height.
        if (!chain.branchCondition(i))
            continue;
        const std::vector<std::string>& pieces = chain.conditionPieces(i);
        int width = expLength;
        for (size_t k = 0; k < pieces.size(); ++k)
            // The "||" put in front of later pieces does not count.
            width = std::max(width, static_cast<int>(pieces[k].size()) - (k > 0 ? 2 : 0));
        box.secondPartLen = std::max(box.secondPartLen, width);
        // Extra lines are turned from pixels into whole cells, rounded down for each branch: four
        // pieces add 36 / cellHeight.
        height += (pieceHeight * (static_cast<int>(pieces.size()) - 1)) / cellHeight;
    }
    KoGrid* grid = context.currentGrid();
    box.column = 0;
    box.row = grid ? grid->rowCount() : 0;
    box.heightCells = height;
    NodeBox::computeSize(chain);
    NodeDrawing::name(chain, context);
    if (grid)
        grid->place(&chain);
    for (int i = 0; i < chain.branchCount(); ++i)
        if (KoBlock* body = chain.branchBody(i))
            layoutBlockDiagram(*body, context);
}

// Draws from fixed pixel heights, not from the box's pixelHeight, keeping `top` as the start of
// the current branch. Each body is written to its own document while this group is still open in
// os.
SvgWriter& drawIfChain(KoIfElseIfElse& chain, SvgWriter& os) {
    if (!chain.hasConditionPieces())
        chain.cutConditions();
    const KoDiagramBox& box = chain.box();
    const int x = box.x + cellWidth / 6;
    const int y0 = box.y + cellHeight / 6;
    const int pw = box.pixelWidth;
    const int split = box.splitX;
    auto extraHeight = [&](int i) {
        return chain.branchCondition(i)
                   ? pieceHeight * (static_cast<int>(chain.conditionPieces(i).size()) - 1)
                   : 0;
    };
    // The whole height is needed before the rows, since the background goes under them. An If with
    // two pieces and an Else give 100 + 88 = 188.
    int total = 0;
    for (int i = 0; i < chain.branchCount(); ++i)
        total += branchHeight + extraHeight(i);

    TableBox::openGroup(os, chain);
    TableBox::rect(os, x, y0, pw, total + 1, TableBox::white);
    int top = y0;
    for (int i = 0; i < chain.branchCount(); ++i) {
        const int number = i + 1;
        const int extra = extraHeight(i);
        KoExpression* condition = chain.branchCondition(i);
        TableBox::rect(os, x, top, pw, headHeight, TableBox::yellow);
        if (condition) {
            TableBox::rect(os, x, top + headHeight, split, headHeight + extra, TableBox::lightGreen);
            TableBox::rect(os, x + split, top + headHeight, pw - split, headHeight + extra, TableBox::white);
            TableBox::rect(os, x, top + 2 * headHeight + extra, pw, 2 * headHeight, TableBox::cyan);
        } else {
            // Without a condition the statements take its row too, so the branch still fills 22 +
            // 66 = 88.
            TableBox::rect(os, x, top + headHeight, pw, 3 * headHeight, TableBox::cyan);
        }
        const char* head = i == 0 ? "If" : condition ? "Else If" : "Else";
        TableBox::text(os, x + pw / 2, top + headHeight / 2, head);
        if (condition) {
            // 33 is the middle of the condition's first line: 22 for the head and half of the next
            // 22.
            TableBox::text(os, x + split / 2, top + 33, numbered("exp", number));
            int k = 0;
            // Lines follow 12 pixels apart, at 33, 45 and 57; a condition can hold signs such as <
            // or &, so each piece is escaped.
            for (const std::string& piece : chain.conditionPieces(i))
                TableBox::text(os, x + (split + pw) / 2, top + 33 + pieceHeight * k++, escapeXml(piece));
        }
        // Writing a body records its path, so the next branch asks for its name with this one
        // already taken.
        BodyDiagramNames names = os.context().bodyDiagramNames(chain.branchLine(i) + 1);
        TableBox::openLink(os, names.linkTarget);
        TableBox::text(os, x + pw / 2, top + 3 * headHeight + extra, numbered("statement ", number));
        TableBox::closeLink(os);
        if (KoBlock* body = chain.branchBody(i))
            writeBodyDiagram(*body, names.filePath, os.context());
        top += branchHeight + extra;
    }
    TableBox::caption(os, x + pw / 2, y0 + total + 12, chain.className().substr(2));
    return TableBox::closeGroup(os);
}

// The starting lengths are those of "switch" and "case"; numbered statements, "default" and longer
// expressions widen them as they turn up. Bodies are laid out once the box is placed.
void layoutSwitch(KoSwitch& statement, DrawingContext& context) {
    KoDiagramBox& box = statement.box();
    box.labelLen = 6;
    box.labelParts = 2;
    box.firstPartLen = 4;
    box.secondPartLen = 0;
    if (statement.expression())
        box.secondPartLen = std::max(box.secondPartLen, statement.expression()->labelLength());
    KoCases* cases = statement.cases();
    int number = 0;
    if (cases)
        for (KoCase* group : cases->caseGroups()) {
            // A group without labels still takes a number, as it does in drawSwitch, so both count
            // alike.
            ++number;
            box.labelLen =
                std::max(box.labelLen, static_cast<int>(("statement " + std::to_string(number)).size()));
            if (!group->labels())
                continue;
            for (KoSwitchLabel* label : group->labels()->labels()) {
                if (label->expression())
                    box.secondPartLen = std::max(box.secondPartLen, label->expression()->labelLength());
                else
                    box.firstPartLen = std::max(box.firstPartLen, 7);
            }
        }
    KoGrid* grid = context.currentGrid();
    box.column = 0;
    box.row = grid ? grid->rowCount() : 0;
    // Two thirds of a cell for each table row, rounded up, plus one cell: 5 rows give 31 / 6 = 5
    // and 7 rows give 39 / 6 = 6.
    box.heightCells = (4 * statement.tableRows() + 11) / 6;
    NodeBox::computeSize(statement);
    NodeDrawing::name(statement, context);
    if (grid)
        grid->place(&statement);
    if (cases)
        for (KoCase* group : cases->caseGroups())
            if (group->body())
                layoutBlockDiagram(*group->body(), context);
}

SvgWriter& drawSwitch(KoSwitch& statement, SvgWriter& os) {
    // tableRows must agree with the rows drawn here and must not be 0, as heights are divided by
    // it: two rows for the head and the expression, then for each labelled group its labels plus
    // two. One group with two labels takes 6.
    const int rows = statement.tableRows();
    const KoDiagramBox& box = statement.box();
    const int x = box.x + cellWidth / 6;
    const int y = box.y + cellHeight / 6;
    const int pw = box.pixelWidth;
    const int ph = box.pixelHeight;
    const int split = box.splitX;
    const int valueX = x + (split + pw) / 2;
    TableBox::openGroup(os, statement);
    TableBox::rect(os, x, y, pw, ph, TableBox::white);
    TableBox::rect(os, x, y, pw, ph / rows, TableBox::yellow);
    TableBox::rect(os, x, y + ph / rows, split, ph / rows, TableBox::lightGreen);
    TableBox::rect(os, x + split, y + ph / rows, pw - split, ph / rows, TableBox::white);
    TableBox::text(os, x + pw / 2, y + ph / (2 * rows), "switch");
    TableBox::text(os, x + split / 2, y + 3 * ph / (2 * rows), "exp");
    TableBox::valueText(os, valueX, y + 3 * ph / (2 * rows), statement.expression());
    int row = 2;
    int number = 0;
    if (KoCases* cases = statement.cases())
        for (KoCase* group : cases->caseGroups()) {
            ++number;
            const int labels = group->labelCount();
            if (labels == 0)
                continue;
            int q = row;
            for (KoSwitchLabel* label : group->labels()->labels()) {
                // Multiplying before dividing keeps rounding from adding up: with ph 100 and 6
                // rows, row 5 starts at 83, where 5 times 16 would give 80.
                TableBox::rect(os, x, y + ph * q / rows, split, ph / rows, TableBox::lightGreen);
                TableBox::rect(os, x + split, y + ph * q / rows, pw - split, ph / rows, TableBox::white);
                // Middle of row q: with ph 60 and 6 rows, row 2 covers 20 to 30 and its text sits
                // at 25.
                const int textY = y + ph * (2 * q + 1) / (2 * rows);
                TableBox::text(os, x + split / 2, textY, label->isDefault() ? "default" : "case");
                if (!label->isDefault())
                    TableBox::valueText(os, valueX, textY, label->expression());
                ++q;
            }
            TableBox::rect(os, x, y + ph * (row + labels) / rows, pw, 2 * ph / rows, TableBox::cyan);
            // From here `row` is the first of the statement band's two rows, so row + 1 below is
            // the band's middle.
            row += labels;
            // The file is named from the line of the group's first label, which exists because
            // groups without labels were skipped.
            BodyDiagramNames names =
                os.context().bodyDiagramNames(group->labels()->labels().first()->line() + 1);
            TableBox::openLink(os, names.linkTarget);
            TableBox::text(os, x + pw / 2, y + ph * (row + 1) / rows, "statement " + std::to_string(number));
            TableBox::closeLink(os);
            row += 2;
            if (group->body())
                writeBodyDiagram(*group->body(), names.filePath, os.context());
        }
    NodeBox::drawCaption(statement, os);
    return TableBox::closeGroup(os);
}

} // namespace KindDrawing
