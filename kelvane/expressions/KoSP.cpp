#include "expressions/KoSP.h"

#include "diagram/DiagramGeometry.h"
#include "diagram/SvgText.h"
#include "expressions/ExpressionText.h"
#include "expressions/KoCall.h"
#include "model/KoVisitor.h"

#include <sstream>

using namespace DiagramGeometry;

KO_DEFINE_INSTANCE_LIST(KoSP)

KoSP::KoSP(const KoSP& other) : KoExpression(other), signs_(other.signs_) {
    copyExpressionList(other.terms_, terms_);
    for (KoExpression* term : terms_)
        term->setParent(this);
    instanceList().append(this);
}

KoSP::~KoSP() {
    if (program().tearingDown())
        return;
    terms_.clearAndDestroy();
    signs_.clear();
    instanceList().remove(this);
}

void KoSP::appendTerm(KoExpression* term, int sign) {
    terms_.append(term);
    signs_.push_back(sign);
    if (term)
        term->setParent(this);
}

std::string KoSP::joinTerms(bool cSource, const char* firstPositive, const char* firstNegative,
                            const char* positive, const char* negative) {
    std::string text;
    size_t i = 0;
    for (KoExpression* term : terms_) {
        const bool negativeSign = i < signs_.size() && signs_[i] < 0;
        if (i == 0)
            text += negativeSign ? firstNegative : firstPositive;
        else
            text += negativeSign ? negative : positive;
        text += cSource ? cText(term) : labelText(term);
        text += ")";
        ++i;
    }
    return text;
}

// The sum's texts; a product has its own.
std::ostream& KoSP::printSource(std::ostream& os) {
    return os << joinTerms(true, "(", "-(", "+(", "-(");
}

RWCString& KoSP::appendLabel(RWCString& label) {
    return label.append(joinTerms(false, "(", "-(", "+(", "-("));
}

std::ostream& KoSP::dump(std::ostream& os) {
    os << className() << "(" << terms_.entries() << " terms) ";
    return printSource(os) << "\n";
}

void KoSP::layout(DrawingContext& context) {
    widthCells_ = 2;
    for (KoExpression* term : terms_)
        term->getName(context);
    for (KoExpression* term : terms_)
        connect(context, term, this);
    placeOnGrid(context);
}

int KoSP::markOffset(int i) const {
    const int n = static_cast<int>(inputs_.entries());
    if (n == 1)
        return 10;
    if (n == 2)
        return i == 0 ? 5 : 16;
    return ((i + 1) * cellHeight) / 6;
}

SvgWriter& KoSP::drawForm(SvgWriter& os, const std::string& shape, const char* positiveMark,
                          const char* negativeMark, int markDrop, const char* middleText) {
    for (KoExpression* term : terms_)
        term->drawSvg(os);
    const int x0 = x_ + cellWidth / 6;
    const int y0 = y_ + cellHeight / 6;
    const int w = pixelWidth_;
    const int h = pixelHeight_;
    const char* const style = "\" style=\"fill:black;font-family:MS-Mincho;font-size:8pt;font-weight:normal;"
                              "font-style:normal;text-anchor:middle\">";
    os << "<g id=\"" << svgAttribute(getId(os.context()).str()) << "\">\n";
    os << shape;
    for (size_t i = 0; i < signs_.size(); ++i)
        os << "<text x=\"" << x0 + w / 8 << "\" y=\"" << y0 + markOffset(static_cast<int>(i)) + markDrop
           << style << (signs_[i] > 0 ? positiveMark : negativeMark) << "</text>\n";
    if (middleText)
        os << "<text x=\"" << x0 + w / 2 << "\" y=\"" << y0 + h / 2 << style << middleText << "</text>\n";
    drawCaption(os);
    return os << "</g>\n";
}

SvgWriter& KoSP::drawSvg(SvgWriter& os) {
    std::ostringstream shape;
    shape << "<rect x=\"" << x_ + cellWidth / 6 << "\" y=\"" << y_ + cellHeight / 6 << "\" width=\""
          << pixelWidth_ << "\" height=\"" << pixelHeight_
          << "\" style=\"fill:yellow; stroke:black;stroke-width:1\"/>\n";
    return drawForm(os, shape.str(), "+", "-", 2, "SUM");
}

void KoSP::setContainer(KoInstruction* container) {
    KoExpression::setContainer(container);
    for (KoExpression* term : terms_)
        if (term)
            term->setContainer(container);
}

RWTPtrDlist<KoCall> KoSP::getCalls() {
    RWTPtrDlist<KoCall> calls;
    for (KoExpression* term : terms_)
        if (term)
            for (KoCall* call : term->getCalls())
                calls.append(call);
    return calls;
}

void KoSP::accept(KoVisitor& visitor) {
    visitor.visitKoSP(this);
}
