/*
 * Writes the SVG pieces that table-like nodes are put together from: groups, rectangles, texts,
 * captions and links. Each function appends to the writer and returns it, so calls can be chained.
 * Groups and links are opened and closed by separate calls, which the caller must pair and nest
 * correctly.
 */
#include "diagram/TableBox.h"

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

// Shared by openText and caption, which differ in their font family.
constexpr std::string_view textStyle =
    "font-size:8pt;font-weight:normal;font-style:normal;text-anchor:middle";

} // namespace

SvgWriter& openGroup(SvgWriter& os, KoObject& node) {
    return NodeBox::openGroup(node, os);
}

SvgWriter& closeGroup(SvgWriter& os) {
    return os << "</g>\n";
}

// The fill goes into the style attribute unescaped, so it must be a plain colour value.
SvgWriter& rect(SvgWriter& os, int x, int y, int width, int height, std::string_view fill) {
    return os << "<rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << width << "\" height=\"" << height
              << "\" style=\"fill:" << fill << "; stroke:black;stroke-width:1\"/>\n";
}

namespace {

SvgWriter& openText(SvgWriter& os, int x, int y) {
    return os << "<text x=\"" << x << "\" y=\"" << y << "\" style=\"fill:black;font-family:MS-Mincho;"
              << textStyle << "\">";
}

} // namespace

SvgWriter& text(SvgWriter& os, int x, int y, std::string_view content, bool lineEnd) {
    openText(os, x, y) << SvgUtf8{content} << "</text>";
    if (lineEnd)
        os << "\n";
    return os;
}

// The C text is printed into a scratch text and escaped straight into the document, with no string made
// of it on the way.
SvgWriter& valueText(SvgWriter& os, int x, int y, KoExpression* expression) {
    // A null expression still writes a text element, with nothing in it.
    if (!expression)
        return text(os, x, y, std::string_view());
    // The view written below points into this scratch text, so it must be used before the function
    // returns.
    ScratchText value(expression->program().scratchTexts());
    expression->printSource(value.text());
    return openText(os, x, y) << SvgEscapedText{value.view()} << "</text>\n";
}

SvgWriter& valueText(SvgWriter& os, int x, int y, KoInstruction* statement) {
    if (!statement)
        return text(os, x, y, std::string_view());
    ScratchText value(statement->program().scratchTexts());
    // Expression statements have a printed form of their own for diagrams; other statements show
    // their source text.
    if (isKind<KoExprInstr>(statement))
        static_cast<KoExprInstr*>(statement)->printDiagramText(value.text());
    else
        statement->printSource(value.text());
    return openText(os, x, y) << SvgEscapedText{value.view()} << "</text>\n";
}

SvgWriter& caption(SvgWriter& os, int x, int y, std::string_view content) {
    return os << "<text x=\"" << x << "\" y=\"" << y << "\" style=\"fill:black;font-family:MS-PMincho;"
              << textStyle << "\">" << SvgUtf8{content} << "</text>\n";
}

// The target is escaped as an attribute value, so a quote in it cannot end the href early.
SvgWriter& openLink(SvgWriter& os, std::string_view target) {
    return os << "<a xlink:href=\"" << SvgAttributeValue{target} << "\">\n";
}

SvgWriter& closeLink(SvgWriter& os) {
    return os << "</a>\n";
}

} // namespace TableBox
