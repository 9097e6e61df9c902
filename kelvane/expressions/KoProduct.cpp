#include "expressions/KoProduct.h"

#include "diagram/DiagramGeometry.h"
#include "expressions/KoBinary.h"
#include "model/KoVisitor.h"

#include <sstream>

using namespace DiagramGeometry;

KO_DEFINE_INSTANCE_LIST(KoProduct)

KoProduct::KoProduct() {
    instanceList().append(this);
}

KoProduct::KoProduct(const KoProduct& other) : KoSP(other) {
    instanceList().append(this);
}

KoProduct::~KoProduct() {
    instanceList().remove(this);
}

std::ostream& KoProduct::printSource(std::ostream& os) {
    return os << joinTerms(true, "(", "1/(", "*(", "/(");
}

RWCString& KoProduct::appendLabel(RWCString& label) {
    return label.append(joinTerms(false, "(", "1/(", "*(", "/("));
}

// The marks are U+00D7 and U+00F7, written in UTF-8 as the converter expects them.
SvgWriter& KoProduct::drawSvg(SvgWriter& os) {
    const int x0 = x_ + cellWidth / 6;
    const int y0 = y_ + cellHeight / 6;
    std::ostringstream shape;
    shape << "<polygon points=\"" << x0 << "," << y0 << " " << x0 << "," << y0 + pixelHeight_ << " "
          << x0 + pixelWidth_ << "," << y0 + pixelHeight_ / 2
          << "\" style=\"fill:white; stroke:black;stroke-width:1\"/>\n";
    return drawForm(os, shape.str(), "\xC3\x97", "\xC3\xB7", 4, nullptr);
}

void KoProduct::accept(KoVisitor& visitor) {
    visitor.visitKoProduct(this);
}

void KoProduct::addTerm(KoExpression* term, int exponent) {
    if (term && (isKind<KoMult>(term) || isKind<KoDiv>(term))) {
        auto* operation = static_cast<KoBinary*>(term);
        addTerm(operation->left(), exponent);
        addTerm(operation->right(), isKind<KoMult>(term) ? exponent : -exponent);
        return;
    }
    appendTerm(term, exponent);
}
