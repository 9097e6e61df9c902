#include "expressions/KoCallField.h"

#include "diagram/DiagramGeometry.h"
#include "diagram/SvgText.h"
#include "expressions/ExpressionText.h"

using namespace DiagramGeometry;

KO_DEFINE_INSTANCE_LIST(KoCallField)

KoCallField::KoCallField(const RWCString& fieldName, KoExpression* structure)
    : structure_(structure), fieldName_(fieldName) {
    if (structure_)
        structure_->setParent(this);
    instanceList().append(this);
}

KoCallField::KoCallField(const KoCallField& other)
    : KoCall(other), structure_(other.structure_ ? other.structure_->clone() : nullptr),
      fieldName_(other.fieldName_) {
    if (structure_)
        structure_->setParent(this);
    instanceList().append(this);
}

KoCallField::~KoCallField() {
    if (program().tearingDown())
        return;
    delete structure_;
    instanceList().remove(this);
}

KoCall* KoCallField::structure() const {
    return structure_ && structure_->isA("KoCall") ? static_cast<KoCall*>(structure_) : nullptr;
}

std::ostream& KoCallField::printSource(std::ostream& os) {
    if (!structure_)
        return os;
    os << "(";
    structure_->printSource(os);
    return os << ")." << fieldName_;
}

RWCString& KoCallField::appendLabel(RWCString& label) {
    if (!structure_)
        return label;
    return label.append("(").append(labelText(structure_)).append(").").append(fieldName_.str());
}

std::ostream& KoCallField::dump(std::ostream& os) {
    os << className() << "(Field) ";
    return printSource(os) << "\n";
}

SvgWriter& KoCallField::drawSvg(SvgWriter& os) {
    if (!isAssignmentTarget() && representative_ != this)
        return os;
    const int x = x_ + cellWidth / 6;
    const int y = y_ + cellHeight / 6;
    const int w = pixelWidth_;
    const int h = pixelHeight_;
    const char* const line = "\" style=\"fill:none;stroke:black;stroke-width:1\"/>\n";
    os << "<g id=\"" << svgAttribute(getId(os.context()).str()) << "\">\n";
    os << "<rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << w << "\" height=\"" << h
       << "\" style=\"fill:white; stroke:black;stroke-width:1\"/>\n";
    if (refersToArgumentOrFileLevel()) {
        os << "<line x1=\"" << x + 4 << "\" y1=\"" << y + 4 << "\" x2=\"" << x + w - 4 << "\" y2=\"" << y + 4
           << line;
        os << "<line x1=\"" << x + 4 << "\" y1=\"" << y + h - 4 << "\" x2=\"" << x + w - 4 << "\" y2=\""
           << y + h - 4 << line;
    }
    os << "<text x=\"" << x + w / 2 << "\" y=\"" << y + h / 2 + 4
       << "\" style=\"fill:black;font-family:MS-Mincho;font-size:8pt;font-weight:normal;font-style:normal;"
          "text-anchor:middle\">{"
       << svgCText(this) << "}</text>\n";
    drawCaption(os);
    return os << "</g>\n";
}

void KoCallField::setContainer(KoInstruction* container) {
    KoCall::setContainer(container);
    if (structure_)
        structure_->setContainer(container);
}

KoBlock* KoCallField::getScope() {
    KoCall* reference = structure();
    return reference ? reference->getScope() : nullptr;
}

KoDef* KoCallField::getDefinition() {
    KoCall* reference = structure();
    return reference ? reference->getDefinition() : nullptr;
}
