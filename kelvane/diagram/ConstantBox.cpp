/*
 * Writes one SVG group for a constant: rectangle, centred text and caption, at the node's own
 * position. The shorter overload only picks the fill from whether there is an identifier and
 * passes the rest on.
 */
#include "diagram/ConstantBox.h"

#include "diagram/DiagramGeometry.h"
#include "diagram/NodeBox.h"
#include "diagram/SvgText.h"
#include "expressions/ExpressionText.h"
#include "model/KoObject.h"

using namespace DiagramGeometry;

SvgWriter& drawConstantBox(SvgWriter& os, KoObject& node, ConstantFill fill, SvgEscapedText boxText,
                           const std::string& constantIdentifier, bool negative) {
    const int x = node.x() + cellWidth / 6;
    const int y = node.y() + cellHeight / 6;
    // The box leaves a sixth of a cell free at each side: one cell wide gives 4/6 of cellWidth,
    // two cells give 10/6.
    const int w = ((node.widthCells() * 6 - 2) * cellWidth) / 6;
    const int h = ((node.heightCells() * 6 - 2) * cellHeight) / 6;
    // The id ends in its line's digits, after which its text converts and escapes on its own.
    os << "<g id=\"";
    NodeBox::writeId(node, os);
    // The sign goes into the id as a letter: a negative constant N ends it with "|nN", a positive
    // one with "|pN".
    if (!constantIdentifier.empty())
        os << '|' << (negative ? 'n' : 'p') << SvgAttributeValue{constantIdentifier};
    os << "\">\n";
    os << "<rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << w << "\" height=\"" << h
       << "\" style=\"fill:" << (fill == ConstantFill::White ? "white" : "yellow")
       << "; stroke:black;stroke-width:1\"/>\n";
    os << "<text x=\"" << x + w / 2 << "\" y=\"" << y + h / 2
       << "\" style=\"fill:black;font-family:MS-Mincho;font-size:8pt;font-weight:normal;font-style:normal;"
          "text-anchor:middle\">"
       << boxText << "</text>\n";
    NodeBox::drawCaption(node, os);
    return os << "</g>\n";
}

SvgWriter& drawConstantBox(SvgWriter& os, KoObject& node, std::string_view boxText,
                           const std::string& constantIdentifier, bool negative) {
    return drawConstantBox(os, node, constantIdentifier.empty() ? ConstantFill::Yellow : ConstantFill::White,
                           SvgEscapedText{boxText}, constantIdentifier, negative);
}
