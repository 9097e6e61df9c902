/*
 * Draws a block as SVG from the layout that the drawing context keeps for it, so the block has to
 * be laid out first. writeBlockDocument opens the canvas and calls drawBlockFrame, which paints
 * START, then the nodes, then STOP and the flow line; the grid's links come last and so lie over
 * the boxes. The flow line runs at the horizontal centre of START and STOP, and each branch goes
 * from it to a node's left edge.
 */
#include "diagram/BlockDocument.h"

#include "diagram/BlockLayout.h"
#include "diagram/DiagramGeometry.h"
#include "diagram/DrawingContext.h"
#include "diagram/KoGrid.h"
#include "diagram/NodeBox.h"
#include "diagram/NodeDrawing.h"
#include "diagram/SvgWriter.h"
#include "model/KoBlock.h"
#include "model/KoLink.h"

using namespace DiagramGeometry;

namespace {

const char* const boxStyle = "fill:white; stroke:black;stroke-width:1";
const char* const textStyle =
    "fill:black;font-family:MS-Mincho;font-size:8pt;font-weight:normal;font-style:normal;text-anchor:middle";

SvgWriter& drawFlowLine(SvgWriter& os, int x1, int y1, int x2, int y2) {
    return os << "<line x1=\"" << x1 << "\" y1=\"" << y1 << "\" x2=\"" << x2 << "\" y2=\"" << y2
              << "\" style=\"fill:none;stroke:red;stroke-width:1\"/>\n";
}

SvgWriter& drawFlowArrow(SvgWriter& os, int x1, int y1, int x2, int y2, int x3, int y3) {
    return os << "<polygon style=\"fill:red;stroke:red;stroke-width:3\"\n"
              << " points=\"" << x1 << "," << y1 << " " << x2 << "," << y2 << " " << x3 << "," << y3
              << "\"/>\n";
}

} // namespace

SvgWriter& drawBlockFrame(KoBlock& block, SvgWriter& os) {
    // Without a layout the frame is still drawn, with topMargin as its height and 0 for its
    // element numbers, and the branches are left out.
    const BlockLayout* layout = os.context().layoutOf(&block);
    const int h = layout ? layout->grid.height() : topMargin;
    const int startNumber = layout ? layout->startNumber : 0;
    const int stopNumber = layout ? layout->stopNumber : 0;
    const int flowNumber = layout ? layout->flowNumber : 0;
    const bool simulink = os.context().options().fSimulink;
    // A box leaves a sixth of the cell free on each side: it starts at 1/6, is 4/6 wide and so is
    // centred on textX at 1/2.
    const int boxX = frameX + cellWidth / 6;
    const int textX = frameX + cellWidth / 2;
    const int boxWidth = cellWidth * 4 / 6;
    const int boxHeight = cellHeight * 4 / 6;

    if (!simulink) {
        os << "<g id=\"A" << startNumber << "l0r0w1h1x" << frameX << "y" << frameY << "\">\n";
        os << "<rect x=\"" << boxX << "\" y=\"" << frameY + cellHeight / 6 << "\" rx=\"5\" ry=\"5\" width=\""
           << boxWidth << "\" height=\"" << boxHeight << "\" style=\"" << boxStyle << "\"/>\n";
        os << "<text x=\"" << textX << "\" y=\"" << frameY + cellHeight / 2 << "\" style=\"" << textStyle
           << "\">START</text>\n";
        os << "</g>\n";
    }
    NodeDrawing::draw(block, os);
    if (simulink)
        return os;

    // STOP is placed from the bottom edge, mirroring START: its cell begins at h - frameY -
    // cellHeight and its box a sixth of a cell lower, which gives the 5/6 below.
    os << "<g id=\"A" << stopNumber << "l0r0w1h1x" << frameX << "y" << h - frameY - cellHeight << "\">\n";
    os << "<rect x=\"" << boxX << "\" y=\"" << h - frameY - (cellHeight * 5) / 6
       << "\" rx=\"5\" ry=\"5\" width=\"" << boxWidth << "\" height=\"" << boxHeight << "\" style=\""
       << boxStyle << "\"/>\n";
    os << "<text x=\"" << textX << "\" y=\"" << h - cellHeight / 2 - frameY << "\" style=\"" << textStyle
       << "\">STOP</text>\n";
    os << "</g>\n";

    const int lineX = textX;
    // Bottom edge of START's box, 1/6 + 4/6 of the cell; by the same symmetry h - lineTop is the
    // top edge of STOP's box.
    const int lineTop = frameY + (cellHeight * 5) / 6;
    os << "<g id=\"O" << flowNumber << "A" << startNumber << "a0p0A" << stopNumber << "a0p0\">\n";
    drawFlowLine(os, lineX, lineTop, lineX, h - lineTop);
    drawFlowArrow(os, lineX, h - lineTop - 1, lineX - 3, h - lineTop - 7, lineX + 3, h - lineTop - 7);
    os << "</g>\n";

    if (!layout)
        return os;
    for (KoObject* node : layout->flowNodes) {
        if (isKind<KoComment>(node))
            continue;
        // Numbers are taken while drawing, one for each connected node; a skipped comment uses
        // none.
        int n = os.context().nextElementNumber();
        // The id starts with the node's name, whose kind and number are all this one takes of it.
        std::string_view name = NodeDrawing::name(*node, os.context()).str();
        os << "<g id=\"O" << n << "O" << flowNumber << "a0p0"
           << (name.empty() ? kindAndNumberOf(NodeBox::id(*node, os.context()).str()) : kindAndNumberOf(name))
           << "a0p0\">\n";
        // The branch meets the node in the middle of its first cell row, at the left edge of its
        // box.
        int yC = node->y() + cellHeight / 2;
        int xE = node->x() + cellWidth / 6;
        os << "<g>\n";
        drawFlowLine(os, lineX, yC, xE, yC);
        os << "<circle cx=\"" << lineX << "\" cy=\"" << yC
           << "\" r=\"2\" style=\"fill:red;stroke:red;stroke-width:1\"/>\n";
        os << "</g>\n";
        drawFlowArrow(os, xE, yC, xE - 6, yC - 3, xE - 6, yC + 3);
        os << "</g>\n";
    }
    return os;
}

SvgWriter& writeBlockDocument(KoBlock& block, SvgWriter& os) {
    KoGrid* grid = os.context().gridOf(&block);
    os << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    os << "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\""
       << (grid ? grid->width() : 0) << "\" height=\"" << (grid ? grid->height() : 0) << "\">\n";
    drawBlockFrame(block, os);
    if (grid)
        grid->drawLinks(os);
    return os << "</svg>\n";
}
