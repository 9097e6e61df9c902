/*
 * Draws a statement as one SVG group: the rectangle, the text centred in it, then the caption,
 * inside the group that NodeBox opens and this code closes. Position and size are read from the
 * node, so layout must have set them first.
 */
#include "diagram/StatementBox.h"

#include "diagram/DiagramGeometry.h"
#include "diagram/NodeBox.h"
#include "diagram/SvgText.h"
#include "model/KoObject.h"

using namespace DiagramGeometry;

SvgWriter& drawStatementBox(SvgWriter& os, KoObject& node, StatementBoxStyle style, std::string_view text) {
    // The box starts a sixth of a cell in from the node's corner, by integer division.
    const int x = node.x() + cellWidth / 6;
    const int y = node.y() + cellHeight / 6;
    const int w = node.pixelWidth();
    const int h = node.pixelHeight();
    NodeBox::openGroup(node, os);
    if (style == StatementBoxStyle::Rounded)
        os << "<rect x=\"" << x << "\" y=\"" << y << "\" rx=\"5\" ry=\"5\" width=\"" << w << "\" height=\""
           << h << "\" style=\"fill:white; stroke:black;stroke-width:1\"/>\n";
    else
        os << "<rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << w << "\" height=\"" << h
           << "\" style=\"fill:red; stroke:black;stroke-width:1\"/>\n";
    // The text is written unescaped, so callers must pass words free of markup characters.
    os << "<text x=\"" << x + w / 2 << "\" y=\"" << y + h / 2 << "\" style=\""
       << (style == StatementBoxStyle::Rounded ? "fill:black" : "fill:white")
       << ";font-family:MS-Mincho;font-size:8pt;font-weight:normal;font-style:normal;text-anchor:middle\">"
       << text << "</text>\n";
    NodeBox::drawCaption(node, os);
    return os << "</g>\n";
}
