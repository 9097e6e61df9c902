#include "expressions/KoUnary.h"

#include "diagram/DiagramGeometry.h"
#include "diagram/SvgText.h"
#include "expressions/ExpressionText.h"
#include "expressions/KoCall.h"
#include "model/KoVisitor.h"

using namespace DiagramGeometry;

KO_DEFINE_INSTANCE_LIST(KoUnary)

KoUnary::KoUnary(KoExpression* operand) : operand_(operand) {
    if (operand_)
        operand_->setParent(this);
    instanceList().append(this);
}

KoUnary::KoUnary(const KoUnary& other)
    : KoExpression(other), operand_(other.operand_ ? other.operand_->clone() : nullptr) {
    if (operand_)
        operand_->setParent(this);
    instanceList().append(this);
}

KoUnary::~KoUnary() {
    if (program().tearingDown())
        return;
    delete operand_;
    instanceList().remove(this);
}

std::ostream& KoUnary::printSource(std::ostream& os) {
    if (operand_)
        operand_->printSource(os);
    return os;
}

RWCString& KoUnary::appendLabel(RWCString& label) {
    return operand_ ? label.append(labelText(operand_)) : label;
}

std::ostream& KoUnary::dump(std::ostream& os) {
    os << className() << "(Unary) ";
    return printSource(os) << "\n";
}

void KoUnary::setContainer(KoInstruction* container) {
    KoExpression::setContainer(container);
    if (operand_)
        operand_->setContainer(container);
}

RWTPtrDlist<KoCall> KoUnary::getCalls() {
    return operand_ ? operand_->getCalls() : RWTPtrDlist<KoCall>();
}

void KoUnary::accept(KoVisitor& visitor) {
    visitor.visitKoUnary(this);
}

std::ostream& KoUnary::printWrapped(std::ostream& os, std::string_view opening, std::string_view closing) {
    if (!operand_)
        return os;
    os << opening;
    operand_->printSource(os);
    return os << closing;
}

RWCString& KoUnary::appendWrapped(RWCString& label, std::string_view opening, std::string_view closing) {
    if (!operand_)
        return label;
    return label.append(opening).append(labelText(operand_)).append(closing);
}

void KoUnary::layoutOperator(DrawingContext& context) {
    widthCells_ = 1;
    operand_->getName(context);
    connect(context, operand_, this);
    placeOnGrid(context);
}

SvgWriter& KoUnary::drawOperator(SvgWriter& os, std::string_view boxText) {
    operand_->drawSvg(os);
    const int x0 = x_ + cellWidth / 6;
    const int y0 = y_ + cellHeight / 6;
    const int w = pixelWidth_;
    const int h = pixelHeight_;
    os << "<g id=\"" << svgAttribute(getId(os.context()).str()) << "\">\n";
    os << "<rect x=\"" << x0 << "\" y=\"" << y0 << "\" width=\"" << w << "\" height=\"" << h
       << "\" style=\"fill:yellow; stroke:black;stroke-width:1\"/>\n";
    os << "<text x=\"" << x0 + w / 2 << "\" y=\"" << y0 + h / 2
       << "\" style=\"fill:black;font-family:MS-Mincho;font-size:8pt;font-weight:normal;font-style:normal;"
          "text-anchor:middle\">"
       << boxText << "</text>\n";
    drawCaption(os);
    return os << "</g>\n";
}
