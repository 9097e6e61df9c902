#include "expressions/KoBinary.h"

#include "diagram/DiagramGeometry.h"
#include "diagram/SvgText.h"
#include "expressions/ExpressionText.h"
#include "expressions/KoCall.h"
#include "model/KoVisitor.h"
#include "model/ScratchText.h"

using namespace DiagramGeometry;

KO_DEFINE_INSTANCE_LIST(KoBinary)

namespace {

// A sum or product form prints without outer parentheses; as an operand it needs them, since
// "(u)+(v)%w" would take only v into the remainder.
std::string operandText(KoExpression* operand, bool cSource) {
    std::string text = cSource ? cText(operand) : labelText(operand);
    return operand->isA("KoSP") ? "(" + text + ")" : text;
}

} // namespace

KoBinary::KoBinary(KoExpression* left, KoExpression* right) : left_(left), right_(right) {
    if (left_)
        left_->setParent(this);
    if (right_)
        right_->setParent(this);
    instanceList().append(this);
}

KoBinary::KoBinary(const KoBinary& other)
    : KoExpression(other), left_(other.left_ ? other.left_->clone() : nullptr),
      right_(other.right_ ? other.right_->clone() : nullptr) {
    if (left_)
        left_->setParent(this);
    if (right_)
        right_->setParent(this);
    instanceList().append(this);
}

KoBinary::~KoBinary() {
    if (program().tearingDown())
        return;
    delete left_;
    delete right_;
    instanceList().remove(this);
}

std::ostream& KoBinary::printSource(std::ostream& os) {
    if (!left_ || !right_)
        return os;
    os << "(";
    writeJoined(os, operandText(left_, true), symbol(), operandText(right_, true));
    return os << ")";
}

std::ostream& KoBinary::printSpaced(std::ostream& os) {
    if (!left_ || !right_)
        return os;
    os << "(";
    left_->printSource(os);
    os << " " << symbol() << " ";
    right_->printSource(os);
    return os << ")";
}

RWCString& KoBinary::appendLabel(RWCString& label) {
    if (!left_ || !right_)
        return label;
    ScratchText text;
    text.stream() << "(";
    writeJoined(text.stream(), operandText(left_, false), symbol(), operandText(right_, false));
    text.stream() << ")";
    return label.append(text.str());
}

std::ostream& KoBinary::dump(std::ostream& os) {
    os << className() << "(Binary " << symbol() << ") ";
    return printSource(os) << "\n";
}

void KoBinary::layout(DrawingContext& context) {
    widthCells_ = 1;
    left_->getName(context);
    right_->getName(context);
    connect(context, left_, this);
    connect(context, right_, this);
    placeOnGrid(context);
}

SvgWriter& KoBinary::drawSvg(SvgWriter& os) {
    left_->drawSvg(os);
    right_->drawSvg(os);
    const int x0 = x_ + cellWidth / 6;
    const int y0 = y_ + cellHeight / 6;
    const int w = pixelWidth_;
    const int h = pixelHeight_;
    os << "<g id=\"" << svgAttribute(getId(os.context()).str()) << "\">\n";
    os << "<ellipse cx=\"" << defaultFloat(x0 + w * 0.5) << "\" cy=\"" << defaultFloat(y0 + h * 0.5)
       << "\" rx=\"" << defaultFloat(w * 0.5) << "\" ry=\"" << defaultFloat(h * 0.5)
       << "\" style=\"fill:white; stroke:black;stroke-width:1\"/>\n";
    os << "<text x=\"" << x0 + w / 2 << "\" y=\"" << y0 + h / 2 + 4
       << "\" style=\"fill:black;font-family:MS-Mincho;font-size:8pt;font-weight:normal;font-style:normal;"
          "text-anchor:middle\">"
       << svgText(symbol()) << "</text>\n";
    drawCaption(os);
    return os << "</g>\n";
}

void KoBinary::setContainer(KoInstruction* container) {
    KoExpression::setContainer(container);
    if (left_)
        left_->setContainer(container);
    if (right_)
        right_->setContainer(container);
}

RWTPtrDlist<KoCall> KoBinary::getCalls() {
    RWTPtrDlist<KoCall> calls;
    if (left_)
        for (KoCall* call : left_->getCalls())
            calls.append(call);
    if (right_)
        for (KoCall* call : right_->getCalls())
            calls.append(call);
    return calls;
}

void KoBinary::accept(KoVisitor& visitor) {
    visitor.visitKoBinary(this);
}
