#include "expressions/KoModifyingUnary.h"

#include "diagram/DiagramGeometry.h"
#include "diagram/SvgText.h"
#include "expressions/ExpressionText.h"
#include "model/KoVisitor.h"

using namespace DiagramGeometry;

KO_DEFINE_INSTANCE_LIST(KoModifyingUnary)

KoModifyingUnary::KoModifyingUnary(KoCall* operand) : operand_(operand) {
    if (operand_)
        operand_->setParent(this);
    instanceList().append(this);
}

KoModifyingUnary::KoModifyingUnary(const KoModifyingUnary& other)
    : KoCall(other), operand_(other.operand_ ? static_cast<KoCall*>(other.operand_->clone()) : nullptr) {
    if (operand_)
        operand_->setParent(this);
    instanceList().append(this);
}

KoModifyingUnary::~KoModifyingUnary() {
    if (program().tearingDown())
        return;
    delete operand_;
    instanceList().remove(this);
}

std::ostream& KoModifyingUnary::dump(std::ostream& os) {
    os << className() << "(Modifying) ";
    return printSource(os) << "\n";
}

void KoModifyingUnary::setContainer(KoInstruction* container) {
    KoCall::setContainer(container);
    if (operand_)
        operand_->setContainer(container);
}

void KoModifyingUnary::accept(KoVisitor& visitor) {
    visitor.visitKoModifyingUnary(this);
}

std::ostream& KoModifyingUnary::printWrapped(std::ostream& os, std::string_view opening,
                                             std::string_view closing) {
    if (!operand_)
        return os;
    os << opening;
    operand_->printSource(os);
    return os << closing;
}

RWCString& KoModifyingUnary::appendWrapped(RWCString& label, std::string_view opening,
                                           std::string_view closing) {
    if (!operand_)
        return label;
    return label.append(opening).append(labelText(operand_)).append(closing);
}

SvgWriter& KoModifyingUnary::drawBox(SvgWriter& os) {
    if (!isAssignmentTarget() && representative_ != this)
        return os;
    const int x0 = x_ + cellWidth / 6;
    const int y0 = y_ + cellHeight / 6;
    const int w = pixelWidth_;
    const int h = pixelHeight_;
    os << "<g id=\"" << svgAttribute(getId(os.context()).str()) << "\">\n";
    os << "<rect x=\"" << x0 << "\" y=\"" << y0 << "\" rx=\"5\" ry=\"5\" width=\"" << w << "\" height=\"" << h
       << "\" style=\"fill:" << (refersToArgumentOrFileLevel() ? "white" : "yellow")
       << "; stroke:black;stroke-width:1\"/>\n";
    os << "<text x=\"" << x0 + w / 2 << "\" y=\"" << y0 + h / 2
       << "\" style=\"fill:black;font-family:MS-Mincho;font-size:8pt;font-weight:normal;font-style:normal;"
          "text-anchor:middle\">"
       << svgCText(this) << "</text>\n";
    drawCaption(os);
    return os << "</g>\n";
}
