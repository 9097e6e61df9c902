#include "diagram/TableBox.h"

#include "common/TextServices.h"
#include "diagram/NodeBox.h"
#include "diagram/SvgText.h"
#include "expressions/KoExpression.h"
#include "model/KoExprInstr.h"
#include "model/KoInstruction.h"
#include "model/KoKind.h"
#include "model/KoObject.h"
#include "model/ScratchText.h"

namespace TableBox {

namespace {

constexpr std::string_view textStyle =
    "font-size:8pt;font-weight:normal;font-style:normal;text-anchor:middle";

} // namespace

SvgWriter& openGroup(SvgWriter& os, KoObject& node) {
    return NodeBox::openGroup(node, os);
}

SvgWriter& closeGroup(SvgWriter& os) {
    return os << "</g>\n";
}

SvgWriter& rect(SvgWriter& os, int x, int y, int width, int height, std::string_view fill) {
    return os << "<rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << width << "\" height=\"" << height
              << "\" style=\"fill:" << fill << "; stroke:black;stroke-width:1\"/>\n";
}

SvgWriter& text(SvgWriter& os, int x, int y, std::string_view content, bool lineEnd) {
    os << "<text x=\"" << x << "\" y=\"" << y << "\" style=\"fill:black;font-family:MS-Mincho;" << textStyle
       << "\">" << SvgUtf8{content} << "</text>";
    if (lineEnd)
        os << "\n";
    return os;
}

SvgWriter& caption(SvgWriter& os, int x, int y, std::string_view content) {
    return os << "<text x=\"" << x << "\" y=\"" << y << "\" style=\"fill:black;font-family:MS-PMincho;"
              << textStyle << "\">" << SvgUtf8{content} << "</text>\n";
}

SvgWriter& openLink(SvgWriter& os, std::string_view target) {
    return os << "<a xlink:href=\"" << SvgAttributeValue{target} << "\">\n";
}

SvgWriter& closeLink(SvgWriter& os) {
    return os << "</a>\n";
}

std::string sourceText(KoExpression* expression) {
    if (!expression)
        return std::string();
    ScratchText text(expression->program().scratchTexts());
    expression->printSource(text.stream());
    return escapeXml(text.str());
}

std::string sourceText(KoInstruction* statement) {
    if (!statement)
        return std::string();
    ScratchText text(statement->program().scratchTexts());
    if (isKind<KoExprInstr>(statement))
        static_cast<KoExprInstr*>(statement)->printDiagramText(text.stream());
    else
        statement->printSource(text.stream());
    return escapeXml(text.str());
}

} // namespace TableBox
