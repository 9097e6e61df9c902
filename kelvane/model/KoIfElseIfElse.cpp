#include "model/KoIfElseIfElse.h"

#include "diagram/BlockLayout.h"
#include "diagram/BodyDiagramFile.h"
#include "diagram/DiagramGeometry.h"
#include "diagram/KoGrid.h"
#include "diagram/TableBox.h"
#include "driver/TextServices.h"
#include "expressions/KoExpression.h"
#include "model/KoBlock.h"
#include "model/KoConditional.h"
#include "model/KoVisitor.h"

#include <algorithm>

using namespace DiagramGeometry;

KO_DEFINE_INSTANCE_LIST(KoIfElseIfElse)

namespace {

// Height of the rows of one branch: head, condition (one text line per piece) and statements.
constexpr int headHeight = 22;
constexpr int pieceHeight = 12;
constexpr int branchHeight = 88;

std::string numbered(std::string_view text, int number) {
    return std::string(text) + std::to_string(number);
}

} // namespace

KoIfElseIfElse::KoIfElseIfElse(KoInstruction* container) : KoInstruction(container) {
    instanceList().append(this);
}

KoIfElseIfElse::KoIfElseIfElse(const KoIfElseIfElse& other)
    : KoInstruction(other.container_), bodies_(other.bodies_), conditions_(other.conditions_),
      lines_(other.lines_) {
    instanceList().append(this);
}

KoIfElseIfElse::~KoIfElseIfElse() {
    instanceList().remove(this);
}

void KoIfElseIfElse::addBranch(KoBlock* body, KoExpression* condition, int line) {
    bodies_.push_back(body);
    conditions_.push_back(condition);
    lines_.push_back(line);
}

std::ostream& KoIfElseIfElse::printSource(std::ostream& os) {
    for (int i = 0; i < branchCount(); ++i) {
        if (i > 0 && !conditions_[i]) {
            os << "else" << std::endl;
            printBranch(os, bodies_[i]);
            break;
        }
        os << (i == 0 ? "if (" : "else if (");
        if (conditions_[i])
            conditions_[i]->printSource(os);
        os << ")" << std::endl;
        printBranch(os, bodies_[i]);
    }
    return os;
}

void KoIfElseIfElse::setContainer(KoInstruction* container) {
    KoInstruction::setContainer(container);
    for (KoBlock* body : bodies_)
        if (body)
            body->setContainer(container);
}

void KoIfElseIfElse::accept(KoVisitor& visitor) {
    visitor.visitKoInstruction(this);
}

std::ostream& KoIfElseIfElse::dump(std::ostream& os) {
    return os << className() << "(if else if else)\n";
}

int KoIfElseIfElse::getLine() {
    return lines_.empty() ? 0 : lines_.front();
}

// A condition is shown one "||" operand per line. A condition whose box text is empty still gets one
// (empty) line, so that every condition row is as high as its drawing assumes.
void KoIfElseIfElse::cutConditions() {
    conditionPieces_.assign(bodies_.size(), {});
    for (int i = 0; i < branchCount(); ++i) {
        if (!conditions_[i])
            continue;
        RWCString label;
        conditions_[i]->appendLabel(label);
        std::string_view text = label.str();
        std::vector<std::string>& pieces = conditionPieces_[i];
        for (size_t start = 0;;) {
            size_t end = text.find("||", start);
            std::string_view piece = text.substr(start, end == std::string_view::npos ? end : end - start);
            if (!piece.empty())
                pieces.emplace_back(pieces.empty() ? std::string(piece) : "||" + std::string(piece));
            if (end == std::string_view::npos)
                break;
            start = end + 2;
        }
        if (pieces.empty())
            pieces.emplace_back();
    }
}

void KoIfElseIfElse::layout(DrawingContext& context) {
    labelLen_ = 7;
    labelParts_ = 2;
    firstPartLen_ = 0;
    secondPartLen_ = 0;
    cutConditions();
    int height = 3 * branchCount();
    for (int i = 0; i < branchCount(); ++i) {
        const int number = i + 1;
        const int expLength = static_cast<int>(numbered("exp", number).size());
        labelLen_ = std::max(labelLen_, static_cast<int>(numbered("statement ", number).size()));
        firstPartLen_ = std::max(firstPartLen_, expLength);
        if (!conditions_[i])
            continue;
        const std::vector<std::string>& pieces = conditionPieces_[i];
        int width = expLength;
        for (size_t k = 0; k < pieces.size(); ++k)
            // The "||" put in front of later pieces does not count.
            width = std::max(width, static_cast<int>(pieces[k].size()) - (k > 0 ? 2 : 0));
        secondPartLen_ = std::max(secondPartLen_, width);
        height += (pieceHeight * (static_cast<int>(pieces.size()) - 1)) / cellHeight;
    }
    KoGrid* grid = context.currentGrid();
    column_ = 0;
    row_ = grid ? grid->rowCount() : 0;
    heightCells_ = height;
    computeSize();
    getName(context);
    if (grid)
        grid->place(this);
    for (KoBlock* body : bodies_)
        if (body)
            layoutBlockDiagram(*body, context);
}

SvgWriter& KoIfElseIfElse::drawSvg(SvgWriter& os) {
    if (conditionPieces_.size() != bodies_.size())
        cutConditions();
    const int x = x_ + cellWidth / 6;
    const int y0 = y_ + cellHeight / 6;
    const int pw = pixelWidth_;
    const int split = splitX_;
    auto extraHeight = [&](int i) {
        return conditions_[i] ? pieceHeight * (static_cast<int>(conditionPieces_[i].size()) - 1) : 0;
    };
    int total = 0;
    for (int i = 0; i < branchCount(); ++i)
        total += branchHeight + extraHeight(i);

    TableBox::openGroup(os, *this);
    TableBox::rect(os, x, y0, pw, total + 1, TableBox::white);
    int top = y0;
    for (int i = 0; i < branchCount(); ++i) {
        const int number = i + 1;
        const int extra = extraHeight(i);
        TableBox::rect(os, x, top, pw, headHeight, TableBox::yellow);
        if (conditions_[i]) {
            TableBox::rect(os, x, top + headHeight, split, headHeight + extra, TableBox::lightGreen);
            TableBox::rect(os, x + split, top + headHeight, pw - split, headHeight + extra, TableBox::white);
            TableBox::rect(os, x, top + 2 * headHeight + extra, pw, 2 * headHeight, TableBox::cyan);
        } else {
            TableBox::rect(os, x, top + headHeight, pw, 3 * headHeight, TableBox::cyan);
        }
        const char* head = i == 0 ? "If" : conditions_[i] ? "Else If" : "Else";
        TableBox::text(os, x + pw / 2, top + headHeight / 2, head);
        if (conditions_[i]) {
            TableBox::text(os, x + split / 2, top + 33, numbered("exp", number));
            int k = 0;
            for (const std::string& piece : conditionPieces_[i])
                TableBox::text(os, x + (split + pw) / 2, top + 33 + pieceHeight * k++, escapeXml(piece));
        }
        BodyDiagramNames names = os.context().bodyDiagramNames(lines_[i] + 1);
        TableBox::openLink(os, names.linkTarget);
        TableBox::text(os, x + pw / 2, top + 3 * headHeight + extra, numbered("statement ", number));
        TableBox::closeLink(os);
        if (bodies_[i])
            writeBodyDiagram(*bodies_[i], names.filePath, os.context());
        top += branchHeight + extra;
    }
    TableBox::caption(os, x + pw / 2, y0 + total + 12, className().substr(2));
    return TableBox::closeGroup(os);
}
