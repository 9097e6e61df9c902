#include "expressions/KoCast.h"

#include "diagram/DiagramGeometry.h"
#include "diagram/SvgText.h"
#include "expressions/ExpressionText.h"
#include "model/KoType.h"
#include "model/KoVisitor.h"

using namespace DiagramGeometry;

KO_DEFINE_INSTANCE_LIST(KoCast)

// The hold is never released: declarations refer to types without holding them, so a release could
// delete a type that one of them still names.
KoCast::KoCast(KoExpression* operand, KoType* type) : type_(KoType::hold(type)), operand_(operand) {
    if (operand_)
        operand_->setParent(this);
    instanceList().append(this);
}

KoCast::KoCast(const KoCast& other)
    : KoCall(other), type_(KoType::hold(other.type_)),
      operand_(other.operand_ ? other.operand_->clone() : nullptr) {
    if (operand_)
        operand_->setParent(this);
    instanceList().append(this);
}

KoCast::~KoCast() {
    if (program().tearingDown())
        return;
    delete operand_;
    instanceList().remove(this);
}

namespace {

// Operands that a cast would otherwise bind only partly: the n-ary forms print without outer parentheses.
bool parenthesiseOperand(KoExpression* operand) {
    return operand->isA("KoSP");
}

} // namespace

std::ostream& KoCast::printSource(std::ostream& os) {
    os << "(";
    if (type_)
        type_->printSource(os);
    os << ") ";
    if (operand_ && parenthesiseOperand(operand_)) {
        os << "(";
        operand_->printSource(os);
        os << ")";
    } else if (operand_) {
        operand_->printSource(os);
    }
    return os;
}

RWCString& KoCast::appendLabel(RWCString& label) {
    label.append("(").append(labelText(type_)).append(") ");
    return operand_ ? label.append(labelText(operand_)) : label;
}

std::ostream& KoCast::dump(std::ostream& os) {
    os << className() << "(Cast) ";
    return printSource(os) << "\n";
}

void KoCast::layout(DrawingContext& context) {
    labelLen_ = type_ ? type_->labelLength() : 2;
    if (operand_) {
        operand_->getName(context);
        connect(context, operand_, this);
    }
    placeOnGrid(context);
}

SvgWriter& KoCast::drawSvg(SvgWriter& os) {
    if (operand_)
        operand_->drawSvg(os);
    const int x = x_ + cellWidth / 6;
    const int y = y_ + cellHeight / 6;
    const int w = pixelWidth_;
    const int h = pixelHeight_;
    std::string type = type_ ? type_->sourceText() : std::string();
    os << "<g id=\"" << svgAttribute(getId(os.context()).str()) << "\">\n";
    os << "<rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << w << "\" height=\"" << h
       << "\" style=\"fill:yellow; stroke:black;stroke-width:1\"/>\n";
    os << "<text x=\"" << x + w / 2 << "\" y=\"" << y + h / 2
       << "\" style=\"fill:black;font-family:MS-Mincho;font-size:8pt;font-weight:normal;font-style:normal;"
          "text-anchor:middle\">"
       << svgText("(" + type + ")") << "</text>\n";
    drawCaption(os);
    return os << "</g>\n";
}

void KoCast::setContainer(KoInstruction* container) {
    KoCall::setContainer(container);
    if (operand_)
        operand_->setContainer(container);
}

void KoCast::accept(KoVisitor& visitor) {
    visitor.visitKoCast(this);
}
