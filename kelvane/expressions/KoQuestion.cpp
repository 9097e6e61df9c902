#include "expressions/KoQuestion.h"

#include "diagram/DiagramGeometry.h"
#include "diagram/SvgText.h"
#include "expressions/ExpressionText.h"
#include "expressions/KoCall.h"
#include "model/KoVisitor.h"

using namespace DiagramGeometry;

KO_DEFINE_INSTANCE_LIST(KoQuestion)

KoQuestion::KoQuestion(KoExpression* condition, KoExpression* thenExpression, KoExpression* elseExpression)
    : condition_(condition), thenExpression_(thenExpression), elseExpression_(elseExpression) {
    for (KoExpression* operand : {condition_, thenExpression_, elseExpression_})
        if (operand)
            operand->setParent(this);
    instanceList().append(this);
}

KoQuestion::KoQuestion(const KoQuestion& other)
    : KoExpression(other), condition_(other.condition_ ? other.condition_->clone() : nullptr),
      thenExpression_(other.thenExpression_ ? other.thenExpression_->clone() : nullptr),
      elseExpression_(other.elseExpression_ ? other.elseExpression_->clone() : nullptr) {
    for (KoExpression* operand : {condition_, thenExpression_, elseExpression_})
        if (operand)
            operand->setParent(this);
    instanceList().append(this);
}

KoQuestion::~KoQuestion() {
    if (program().tearingDown())
        return;
    delete condition_;
    delete thenExpression_;
    delete elseExpression_;
    instanceList().remove(this);
}

std::ostream& KoQuestion::printSource(std::ostream& os) {
    os << "(";
    if (condition_)
        condition_->printSource(os);
    os << " ? ";
    if (thenExpression_)
        thenExpression_->printSource(os);
    os << " : ";
    if (elseExpression_)
        elseExpression_->printSource(os);
    return os << ")";
}

RWCString& KoQuestion::appendLabel(RWCString& label) {
    return label.append("(")
        .append(labelText(condition_))
        .append(" ? ")
        .append(labelText(thenExpression_))
        .append(" : ")
        .append(labelText(elseExpression_))
        .append(")");
}

std::ostream& KoQuestion::dump(std::ostream& os) {
    os << className() << "(Question) ";
    return printSource(os) << "\n";
}

void KoQuestion::layout(DrawingContext& context) {
    labelLen_ = 4;
    labelParts_ = 2;
    firstPartLen_ = 4;
    secondPartLen_ = 1;
    if (condition_)
        secondPartLen_ = condition_->labelLength();
    for (KoExpression* alternative : {thenExpression_, elseExpression_})
        if (alternative && alternative->labelLength() > labelLen_)
            labelLen_ = alternative->labelLength();
    heightCells_ = 4;
    placeOnGrid(context);
}

SvgWriter& KoQuestion::drawSvg(SvgWriter& os) {
    const std::string style =
        "\" style=\"fill:black;font-family:MS-Mincho;font-size:8pt;font-weight:normal;font-style:normal;"
        "text-anchor:middle\">";
    auto band = [&os](int x, int y, int w, int h, const char* fill) {
        os << "<rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << w << "\" height=\"" << h
           << "\" style=\"fill:" << fill << "; stroke:black;stroke-width:1\"/>\n";
    };
    auto text = [&os, &style](int x, int y, const std::string& content) {
        os << "<text x=\"" << x << "\" y=\"" << y << style << content << "</text>\n";
    };
    const int x = x_ + cellWidth / 6;
    const int y = y_ + cellHeight / 6;
    const int pw = pixelWidth_;
    const int ph = pixelHeight_;
    const int s = splitX_;
    os << "<g id=\"" << svgAttribute(getId(os.context()).str()) << "\">\n";
    band(x, y, pw, ph, "white");
    band(x, y, pw, ph / 5, "yellow");
    text(x + pw / 2, y + ph / 10, "If");
    band(x, y + ph / 5, s, ph / 5, "lightGreen");
    text(x + s / 2, y + (ph * 3) / 10, "exp1");
    band(x + s, y + ph / 5, pw - s, ph / 5, "white");
    text(x + (s + pw) / 2, y + (ph * 3) / 10, svgCText(condition_));
    band(x, y + (ph * 2) / 5, pw, ph / 5, "cyan");
    text(x + pw / 2, y + (ph * 5) / 10, svgCText(thenExpression_));
    band(x, y + (ph * 3) / 5, pw, ph / 5, "yellow");
    text(x + pw / 2, y + (ph * 7) / 10, "Else");
    band(x, y + (ph * 4) / 5, pw, ph / 5, "cyan");
    text(x + pw / 2, y + (ph * 9) / 10, svgCText(elseExpression_));
    drawCaption(os);
    return os << "</g>\n";
}

void KoQuestion::setContainer(KoInstruction* container) {
    KoExpression::setContainer(container);
    for (KoExpression* operand : {condition_, thenExpression_, elseExpression_})
        if (operand)
            operand->setContainer(container);
}

RWTPtrDlist<KoCall> KoQuestion::getCalls() {
    RWTPtrDlist<KoCall> calls;
    for (KoExpression* operand : {condition_, thenExpression_, elseExpression_})
        if (operand)
            for (KoCall* call : operand->getCalls())
                calls.append(call);
    return calls;
}

void KoQuestion::accept(KoVisitor& visitor) {
    visitor.visitKoQuestion(this);
}
