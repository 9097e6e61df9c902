#include "model/KoLoop.h"

#include "diagram/BlockLayout.h"
#include "diagram/BodyDiagramFile.h"
#include "diagram/DiagramGeometry.h"
#include "diagram/KoGrid.h"
#include "diagram/TableBox.h"
#include "expressions/KoExpression.h"
#include "model/KoBlock.h"
#include "model/KoVisitor.h"

using namespace DiagramGeometry;

KO_DEFINE_INSTANCE_LIST(KoLoop)

KoLoop::KoLoop(KoExpression* condition, KoBlock* body, KoInstruction* container)
    : KoInstruction(container), condition_(condition), body_(body) {
    instanceList().append(this);
    adoptExpressions();
}

KoLoop::KoLoop(const KoLoop& other)
    : KoInstruction(other), condition_(other.condition_ ? other.condition_->clone() : nullptr),
      body_(other.body_ ? static_cast<KoBlock*>(other.body_->clone()) : nullptr) {
    instanceList().append(this);
    adoptExpressions();
}

KoLoop::~KoLoop() {
    if (program().tearingDown())
        return;
    delete condition_;
    delete body_;
    instanceList().remove(this);
}

void KoLoop::setContainer(KoInstruction* container) {
    KoInstruction::setContainer(container);
    if (body_)
        body_->setContainer(container);
}

RWTPtrDlist<KoExpression> KoLoop::getExpressions() {
    RWTPtrDlist<KoExpression> expressions;
    if (condition_)
        expressions.append(condition_);
    return expressions;
}

void KoLoop::accept(KoVisitor& visitor) {
    visitor.visitKoLoop(this);
}

std::ostream& KoLoop::dump(std::ostream& os) {
    return os << className() << "(Loop)\n";
}

std::ostream& KoLoop::printBody(std::ostream& os) {
    if (body_)
        return body_->printSource(os);
    return os << "{\n}\n";
}

void KoLoop::layoutThirds(DrawingContext& context) {
    labelParts_ = 2;
    labelLen_ = 10;
    firstPartLen_ = 3;
    secondPartLen_ = condition_ ? condition_->labelLength() : 1;
    widthCells_ = 2;
    heightCells_ = 3;
    placeBox(context);
}

void KoLoop::placeBox(DrawingContext& context) {
    KoGrid* grid = context.currentGrid();
    column_ = 0;
    row_ = grid ? grid->rowCount() : 0;
    computeSize();
    getName(context);
    if (grid)
        grid->place(this);
    if (body_)
        layoutBlockDiagram(*body_, context);
}

SvgWriter& KoLoop::drawThirds(SvgWriter& os, std::string_view title) {
    BodyDiagramNames names = os.context().bodyDiagramNames(line_ + 1);
    const int x = x_ + cellWidth / 6;
    const int y0 = y_ + cellHeight / 6;
    const int pw = pixelWidth_;
    const int ph = pixelHeight_;
    const int split = splitX_;
    TableBox::openGroup(os, *this);
    TableBox::rect(os, x, y0, pw, ph, TableBox::white);
    TableBox::rect(os, x, y0, pw, ph / 3, TableBox::yellow);
    TableBox::rect(os, x, y0 + ph / 3, split, ph / 3, TableBox::lightGreen);
    TableBox::rect(os, x + split, y0 + ph / 3, pw - split, ph / 3, TableBox::white);
    TableBox::rect(os, x, y0 + 2 * ph / 3, pw, ph / 3, TableBox::cyan);
    TableBox::text(os, x + pw / 2, y0 + ph / 6, title, false);
    TableBox::text(os, x + split / 2, y0 + 3 * ph / 6, "exp");
    TableBox::text(os, x + (split + pw) / 2, y0 + 3 * ph / 6, TableBox::sourceText(condition_));
    TableBox::openLink(os, names.linkTarget);
    TableBox::text(os, x + pw / 2, y0 + 5 * ph / 6, "statements");
    TableBox::closeLink(os);
    drawCaption(os);
    TableBox::closeGroup(os);
    writeBody(names.filePath, os.context());
    return os;
}

void KoLoop::writeBody(const std::string& path, DrawingContext& context) {
    if (body_)
        writeBodyDiagram(*body_, path, context);
}
