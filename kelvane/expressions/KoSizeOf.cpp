#include "expressions/KoSizeOf.h"

#include "diagram/DiagramGeometry.h"
#include "diagram/SvgText.h"
#include "expressions/ExpressionText.h"
#include "model/KoType.h"
#include "model/KoVisitor.h"

using namespace DiagramGeometry;

KO_DEFINE_INSTANCE_LIST(KoSizeOf)

KoSizeOf::KoSizeOf(KoExpression* operand) : operand_(operand) {
    if (operand_)
        operand_->setParent(this);
    instanceList().append(this);
}

// As for a cast, the hold on the type is never released.
KoSizeOf::KoSizeOf(KoType* type) : type_(KoType::hold(type)) {
    instanceList().append(this);
}

KoSizeOf::KoSizeOf(const KoSizeOf& other)
    : KoExpression(other), operand_(other.operand_ ? other.operand_->clone() : nullptr),
      type_(KoType::hold(other.type_)) {
    if (operand_)
        operand_->setParent(this);
    instanceList().append(this);
}

KoSizeOf::~KoSizeOf() {
    if (program().tearingDown())
        return;
    delete operand_;
    instanceList().remove(this);
}

std::ostream& KoSizeOf::printSource(std::ostream& os) {
    os << "sizeof(";
    if (operand_)
        operand_->printSource(os);
    else if (type_)
        type_->printSource(os);
    return os << ")";
}

RWCString& KoSizeOf::appendLabel(RWCString& label) {
    label.append("sizeof(");
    if (operand_)
        label.append(labelText(operand_));
    else if (type_)
        label.append(labelText(type_));
    return label.append(")");
}

std::ostream& KoSizeOf::dump(std::ostream& os) {
    os << className() << "(SizeOf) ";
    return printSource(os) << "\n";
}

void KoSizeOf::layout(DrawingContext& context) {
    labelLen_ = 8 + (type_ ? type_->labelLength() : 0);
    if (operand_) {
        operand_->getName(context);
        connect(context, operand_, this);
    }
    placeOnGrid(context);
}

SvgWriter& KoSizeOf::drawSvg(SvgWriter& os) {
    if (operand_)
        operand_->drawSvg(os);
    const int x = x_ + cellWidth / 6;
    const int y = y_ + cellHeight / 6;
    const int w = pixelWidth_;
    const int h = pixelHeight_;
    std::string text = "sizeof";
    if (type_)
        text += "(" + type_->sourceText() + ")";
    os << "<g id=\"" << svgAttribute(getId(os.context()).str()) << "\">\n";
    os << "<rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << w << "\" height=\"" << h
       << "\" style=\"fill:yellow; stroke:black;stroke-width:1\"/>\n";
    os << "<text x=\"" << x + w / 2 << "\" y=\"" << y + h / 2
       << "\" style=\"fill:black;font-family:MS-Mincho;font-size:8pt;font-weight:normal;font-style:normal;"
          "text-anchor:middle\">"
       << svgText(text) << "</text>\n";
    drawCaption(os);
    return os << "</g>\n";
}

void KoSizeOf::setContainer(KoInstruction* container) {
    KoExpression::setContainer(container);
    if (operand_)
        operand_->setContainer(container);
}

void KoSizeOf::accept(KoVisitor& visitor) {
    visitor.visitKoSizeOf(this);
}
