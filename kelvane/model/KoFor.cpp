#include "model/KoFor.h"

#include "diagram/DiagramGeometry.h"
#include "diagram/TableBox.h"
#include "expressions/KoExpression.h"
#include "model/KoBlock.h"
#include "model/KoVisitor.h"

#include <algorithm>

using namespace DiagramGeometry;

KO_DEFINE_INSTANCE_LIST(KoFor)

KoFor::KoFor(int line, KoInstruction* init, KoExpression* condition, KoInstruction* step, KoBlock* body,
             KoInstruction* container)
    : KoLoop(condition, body, container), init_(init), step_(step) {
    instanceList().append(this);
    line_ = line;
}

KoFor::KoFor(const KoFor& other)
    : KoLoop(other), init_(other.init_ ? other.init_->clone() : nullptr),
      step_(other.step_ ? other.step_->clone() : nullptr) {
    instanceList().append(this);
}

KoFor::~KoFor() {
    if (program().tearingDown())
        return;
    delete init_;
    delete step_;
    instanceList().remove(this);
}

std::ostream& KoFor::printSource(std::ostream& os) {
    os << "for(";
    if (init_)
        init_->printSource(os);
    os << "; ";
    if (condition_)
        condition_->printSource(os);
    os << "; ";
    if (step_)
        step_->printSource(os);
    os << ")" << std::endl;
    return printBody(os);
}

void KoFor::setContainer(KoInstruction* container) {
    KoLoop::setContainer(container);
    if (init_)
        init_->setContainer(container);
    if (step_)
        step_->setContainer(container);
}

void KoFor::accept(KoVisitor& visitor) {
    visitor.visitKoFor(this);
}

std::ostream& KoFor::dump(std::ostream& os) {
    return os << className() << "(for)\n";
}

// The box is wide enough for the longest of "1st exp" and the three part texts.
void KoFor::layout(DrawingContext& context) {
    labelLen_ = 10;
    labelParts_ = 2;
    firstPartLen_ = 7;
    secondPartLen_ = 1;
    if (condition_)
        secondPartLen_ = std::max(secondPartLen_, condition_->labelLength());
    if (init_)
        secondPartLen_ = std::max(secondPartLen_, init_->labelLength());
    if (step_)
        secondPartLen_ = std::max(secondPartLen_, step_->labelLength());
    heightCells_ = 4;
    placeBox(context);
}

SvgWriter& KoFor::drawSvg(SvgWriter& os) {
    BodyDiagramNames names = os.context().bodyDiagramNames(line_ + 1);
    const int x = x_ + cellWidth / 6;
    const int y0 = y_ + cellHeight / 6;
    const int pw = pixelWidth_;
    const int ph = pixelHeight_;
    const int split = splitX_;
    const int valueX = x + (split + pw) / 2;
    TableBox::openGroup(os, *this);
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
    if (init_)
        TableBox::text(os, valueX, y0 + 3 * ph / 12, TableBox::sourceText(init_));
    if (condition_)
        TableBox::text(os, valueX, y0 + 5 * ph / 12, TableBox::sourceText(condition_));
    if (step_)
        TableBox::text(os, valueX, y0 + 7 * ph / 12, TableBox::sourceText(step_));
    TableBox::openLink(os, names.linkTarget);
    TableBox::text(os, x + pw / 2, y0 + 5 * ph / 6, "statements");
    TableBox::closeLink(os);
    drawCaption(os);
    TableBox::closeGroup(os);
    writeBody(names.filePath, os.context());
    return os;
}
