// Variable reads and writes, element and member accesses, increments, function calls and assignments.
#include "diagram/KindDrawing.h"

#include "diagram/DiagramGeometry.h"
#include "diagram/DrawingContext.h"
#include "diagram/KoGrid.h"
#include "diagram/NodeBox.h"
#include "diagram/NodeDrawing.h"
#include "diagram/SvgText.h"
#include "expressions/ExpressionText.h"
#include "expressions/KoAssignment.h"
#include "expressions/KoCall.h"
#include "expressions/KoCallAddress.h"
#include "expressions/KoCallField.h"
#include "expressions/KoCallFx.h"
#include "expressions/KoCallVar.h"
#include "expressions/KoInitList.h"
#include "expressions/KoModifyingUnary.h"
#include "model/KoDef.h"
#include "model/KoLink.h"
#include "model/ScratchText.h"

#include <algorithm>

using namespace DiagramGeometry;

namespace KindDrawing {

namespace {

// Only an assignment target and the representative of its reads draw a box; the other reads are drawn
// from the representative's.
bool drawsOwnBox(KoCall& reference) {
    // A read with no representative draws no box either, which is the case of an argument shown
    // only as text.
    return reference.isAssignmentTarget() || reference.representative() == &reference;
}

// The two lines across a box that mark a parameter or a file-level variable.
void markOuterVariable(KoCall& reference, SvgWriter& os, int x, int y, int w, int h, const char* line) {
    // Writes nothing at all for a local variable, not even a line end. The string in `line` has to
    // begin with the quote that closes the y2 attribute and finish the element. Both strokes are
    // inset by 4: a box at 10, 5 of 60 by 30 gets lines from x 14 to 66, at y 9 and 31.
    if (!reference.refersToArgumentOrFileLevel())
        return;
    os << "<line x1=\"" << x + 4 << "\" y1=\"" << y + 4 << "\" x2=\"" << x + w - 4 << "\" y2=\"" << y + 4
       << line;
    os << "<line x1=\"" << x + 4 << "\" y1=\"" << y + h - 4 << "\" x2=\"" << x + w - 4 << "\" y2=\""
       << y + h - 4 << line;
}

} // namespace

// A parameter is a "V" node, a file-level variable a "P" node.
const RWCString& referenceName(KoCall& reference, DrawingContext& context) {
    if (reference.refersToArgumentOrFileLevel()) {
        RWCString& name = reference.box().name;
        // The number is drawn only while the name is null, so asking again does not use up another
        // one.
        if (name.isNull()) {
            char letter = reference.getDefinition()->storageClass() == KoDef::Argument ? 'V' : 'P';
            name = context.nextElementName(letter);
        }
        return name;
    }
    return NodeBox::defaultName(reference, context);
}

KoObject* referenceDiagramNode(KoCall& reference) {
    // With nothing flowing in, the reference is its own connector node if it has no representative
    // or is the representative itself. Otherwise its box is not drawn and null is returned, so
    // that no connector points at a missing box.
    if (reference.inputs().isEmpty())
        return !reference.representative() || reference.representative() == &reference ? &reference : nullptr;
    return NodeBox::defaultDiagramNode(reference);
}

void layoutReference(KoCall& reference, DrawingContext& context) {
    KoDiagramBox& box = reference.box();
    // Set before computeSize, which derives the size from the label fields.
    box.labelLen = reference.labelLength();
    NodeBox::computeSize(reference);
    // Without a grid the reference keeps its size but gets no cell.
    KoGrid* grid = context.currentGrid();
    if (!grid)
        return;
    if (!reference.isAssignmentTarget()) {
        // Only the representative takes a cell, at the start of a new row; the other reads are
        // sized and then left, as their links start from the representative.
        if (reference.representative() != &reference)
            return;
        box.column = 0;
        box.row = grid->rowCount();
        grid->place(&reference);
        return;
    }
    // A target is placed relative to the source of its first link, so without a source it is left
    // without a cell.
    KoLink* input = box.inputs.first();
    if (!input || !input->source())
        return;
    KoObject* source = input->source();
    // A list in braces left as it is shows no box: the target takes a row of its own, not the cell of
    // another node.
    if (isKind<KoInitList>(source)) {
        box.column = 0;
        box.row = grid->rowCount();
        grid->place(&reference);
        return;
    }
    // Finds how far right the source's targets already reach. With the source in column 0 and a
    // target in column 3, m becomes 2 and the new target also goes to column 3; with no target
    // beyond column 1, m stays 0 and it goes to column 1. The target thus ends up right of its
    // source in either case.
    int m = 0;
    for (KoLink* link : source->outputs())
        m = std::max(m, link->target()->column() - 1);
    box.column = std::max(source->column(), m) + 1;
    // A link on port 0 keeps the target level with its source. Another port puts it on a new row,
    // so that it does not land on the cell of a target beside the same source.
    box.row = input->outPort() == 0 ? source->row() : grid->rowCount();
    grid->place(&reference);
}

// Fallback for a reference with no drawing of its own: the class name goes out as bare text,
// without a group or a box.
SvgWriter& drawReference(KoCall& reference, SvgWriter& os) {
    return os << reference.className();
}

SvgWriter& drawVariable(KoCallVar& variable, SvgWriter& os) {
    if (!drawsOwnBox(variable))
        return os;
    const KoDiagramBox& box = variable.box();
    // Integer division, so the box is shifted by 7 to the right and 5 down within its cell.
    const int x = box.x + 45 / 6;
    const int y = box.y + 32 / 6;
    const int w = box.pixelWidth;
    const int h = box.pixelHeight;
    const char* const rect = "\" style=\"fill:white; stroke:black;stroke-width:1\"/>";
    const char* const line = "\" style=\"fill:none;stroke:black;stroke-width:1\"/>\n";
    NodeBox::openGroup(variable, os);
    os << "<rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << w << "\" height=\"" << h << rect;
    // The rectangle string above has no line end, so the plain case writes one here. For an outer
    // variable the first stroke follows directly, and its own string ends the line.
    if (variable.refersToArgumentOrFileLevel())
        markOuterVariable(variable, os, x, y, w, h, line);
    else
        os << "\n";
    ScratchText text(variable.program().scratchTexts());
    variable.printText(text.text());
    // SVG places text by its baseline, so the extra 4 moves the text down to look centred: in a
    // box 30 high the baseline is 19 below the top.
    os << "<text x=\"" << x + w / 2 << "\" y=\"" << y + h / 2 + 4
       << "\" style=\"fill:black;font-family:MS-Mincho;font-size:8pt;font-weight:normal;font-style:normal;"
          "text-anchor:middle\">"
       << SvgUtf8{text.view()} << "</text>\n";
    // The caption is written before the group is closed, so it belongs to the same element id as
    // the box.
    NodeBox::drawCaption(variable, os);
    return os << "</g>\n";
}

SvgWriter& drawElement(KoCallAddress& element, SvgWriter& os) {
    if (!drawsOwnBox(element))
        return os;
    const KoDiagramBox& box = element.box();
    const int x = box.x + cellWidth / 6;
    const int y = box.y + cellHeight / 6;
    const int w = box.pixelWidth;
    const int h = box.pixelHeight;
    // Two inner boxes side by side, with margins of 2 and a gap of 2. For w = 45 each is 19.5
    // wide: the first runs from 2 to 21.5, the second from 23.5 to 43. Dividing by 2.0 keeps the
    // half pixel.
    const double innerWidth = w / 2.0 - 3;
    // Two thirds of a cell height are held back, which leaves room under the inner boxes for the
    // text near the bottom edge.
    const double innerHeight = h - (cellHeight * 4) / 6.0;
    const char* const rect = "\" style=\"fill:white; stroke:black;stroke-width:1\"/>\n";
    const char* const line = "\" style=\"fill:none;stroke:black;stroke-width:1\"/>\n";
    NodeBox::openGroup(element, os);
    // SVG paints in document order, so the filled outer rectangle has to come before the inner
    // boxes, strokes and text, or it would cover them.
    os << "<rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << w << "\" height=\"" << h << rect;
    os << "<rect x=\"" << x + 2 << "\" y=\"" << y + 6 << "\" width=\"" << SvgDecimal{innerWidth}
       << "\" height=\"" << SvgDecimal{innerHeight} << rect;
    os << "<rect x=\"" << SvgDecimal{x + w / 2.0 + 1} << "\" y=\"" << y + 6 << "\" width=\""
       << SvgDecimal{innerWidth} << "\" height=\"" << SvgDecimal{innerHeight} << rect;
    markOuterVariable(element, os, x, y, w, h, line);
    os << "<text x=\"" << x + w / 2 << "\" y=\"" << y + h - 4
       << "\" style=\"fill:black;font-family:MS-Mincho;font-size:8pt;font-weight:normal;font-style:normal;"
          "text-anchor:middle\">"
       << SvgEscapedText{cText(&element)} << "</text>\n";
    NodeBox::drawCaption(element, os);
    return os << "</g>\n";
}

SvgWriter& drawMember(KoCallField& member, SvgWriter& os) {
    if (!drawsOwnBox(member))
        return os;
    const KoDiagramBox& box = member.box();
    const int x = box.x + cellWidth / 6;
    const int y = box.y + cellHeight / 6;
    const int w = box.pixelWidth;
    const int h = box.pixelHeight;
    const char* const line = "\" style=\"fill:none;stroke:black;stroke-width:1\"/>\n";
    NodeBox::openGroup(member, os);
    os << "<rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << w << "\" height=\"" << h
       << "\" style=\"fill:white; stroke:black;stroke-width:1\"/>\n";
    markOuterVariable(member, os, x, y, w, h, line);
    // The braces around the text are added here and are not part of the member's own text.
    os << "<text x=\"" << x + w / 2 << "\" y=\"" << y + h / 2 + 4
       << "\" style=\"fill:black;font-family:MS-Mincho;font-size:8pt;font-weight:normal;font-style:normal;"
          "text-anchor:middle\">{"
       << SvgEscapedText{cText(&member)} << "}</text>\n";
    NodeBox::drawCaption(member, os);
    return os << "</g>\n";
}

SvgWriter& drawIncrement(KoModifyingUnary& increment, SvgWriter& os) {
    if (!drawsOwnBox(increment))
        return os;
    const KoDiagramBox& box = increment.box();
    const int x0 = box.x + cellWidth / 6;
    const int y0 = box.y + cellHeight / 6;
    const int w = box.pixelWidth;
    const int h = box.pixelHeight;
    NodeBox::openGroup(increment, os);
    // Rounded corners mark an increment. An outer variable is shown by the white fill in place of
    // the two strokes used for other references; a local one is yellow.
    os << "<rect x=\"" << x0 << "\" y=\"" << y0 << "\" rx=\"5\" ry=\"5\" width=\"" << w << "\" height=\"" << h
       << "\" style=\"fill:" << (increment.refersToArgumentOrFileLevel() ? "white" : "yellow")
       << "; stroke:black;stroke-width:1\"/>\n";
    os << "<text x=\"" << x0 + w / 2 << "\" y=\"" << y0 + h / 2
       << "\" style=\"fill:black;font-family:MS-Mincho;font-size:8pt;font-weight:normal;font-style:normal;"
          "text-anchor:middle\">"
       << SvgEscapedText{cText(&increment)} << "</text>\n";
    NodeBox::drawCaption(increment, os);
    return os << "</g>\n";
}

// Lays out a call in one of two forms. A function named exactly abs is treated as an operator
// whose argument is a box linked to it; any other call becomes a table with a title row and one
// row per argument, with no links made for the arguments.
void layoutFunctionCall(KoCallFx& call, DrawingContext& context) {
    KoDiagramBox& box = call.box();
    box.widthCells = 1;
    const std::string name = call.functionName();
    if (name == "abs") {
        box.labelLen = 3;
        box.labelParts = 1;
        if (KoExpression* argument = call.arguments().first()) {
            // Arguments are otherwise shown as text, so a read among them has no representative; the
            // argument of abs is a box of its own.
            if (isKind<KoCall>(argument) && !static_cast<KoCall*>(argument)->representative())
                static_cast<KoCall*>(argument)->setRepresentative(static_cast<KoCall*>(argument));
            // Numbers are given on first request, so naming the argument here settles its place in
            // the numbering before later nodes ask.
            NodeDrawing::name(*argument, context);
            NodeBox::connect(context, argument, &call);
        }
        // Comes after the link is made, because it lays out the sources it finds and places the
        // call after them.
        NodeBox::placeOnGrid(call, context);
        context.progress().debug("bx='" + std::to_string(box.column) + "',by='" + std::to_string(box.row) +
                                 "'");
        return;
    }
    box.labelParts = 2;
    box.labelLen = static_cast<int>(name.size());
    // Both columns start at 1, so a call without arguments still has a width for each.
    box.firstPartLen = 1;
    box.secondPartLen = 1;
    const int count = static_cast<int>(call.arguments().entries());
    // The first column must hold the longest title: "Param 9" has 7 characters, "Param 10" has 8.
    for (int i = 1; i <= count; ++i)
        box.firstPartLen =
            std::max(box.firstPartLen, static_cast<int>(("Param " + std::to_string(i)).size()));
    for (KoExpression* argument : call.arguments())
        box.secondPartLen = std::max(box.secondPartLen, argument->labelLength());
    // One row for the function name and one per argument, so a call with two arguments is three
    // cells high.
    box.heightCells = count + 1;
    NodeBox::computeSize(call);
    KoGrid* grid = context.currentGrid();
    if (!grid)
        return;
    box.column = 0;
    box.row = grid->rowCount();
    grid->place(&call);
}

namespace {

const char* const textStyle =
    "fill:black;font-family:MS-Mincho;font-size:8pt;font-weight:normal;font-style:normal;text-anchor:middle";

} // namespace

SvgWriter& drawFunctionCall(KoCallFx& call, SvgWriter& os) {
    const std::string name = call.functionName();
    const bool abs = name == "abs";
    // The argument of abs is a box of its own, so it is drawn ahead of the call's group and not
    // inside it.
    if (abs)
        for (KoExpression* argument : call.arguments())
            NodeDrawing::draw(*argument, os);
    const KoDiagramBox& box = call.box();
    const int x = box.x + cellWidth / 6;
    const int y = box.y + cellHeight / 6;
    const int pw = box.pixelWidth;
    const int ph = box.pixelHeight;
    const int s = box.splitX;
    const int n = static_cast<int>(call.arguments().entries());
    // The title and each argument get a band of equal height. Without arguments the divisor is 1,
    // and the title band fills the whole box.
    const int band = ph / (n + 1);
    NodeBox::openGroup(call, os);
    os << "<rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << pw << "\" height=\"" << ph
       << "\" style=\"fill:white; stroke:black;stroke-width:1\"/>\n";
    if (abs) {
        os << "<text x=\"" << x + pw / 2 << "\" y=\"" << y + ph / 2 << "\" style=\"" << textStyle
           << "\">|u|</text>\n";
    } else {
        os << "<rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << pw << "\" height=\"" << band
           << "\" style=\"fill:yellow; stroke:black;stroke-width:1\"/>\n";
        os << "<text x=\"" << x + pw / 2 << "\" y=\"" << y + ph / (2 * n + 2) << "\" style=\"" << textStyle
           << "\">" << SvgEscapedText{name} << "</text>\n";
        os << "<line x1=\"" << x + 4 << "\" y1=\"" << y << "\" x2=\"" << x + 4 << "\" y2=\"" << y + band
           << "\" style=\"fill:none;stroke:black;stroke-width:1\"/>\n";
        os << "<line x1=\"" << x + pw - 4 << "\" y1=\"" << y << "\" x2=\"" << x + pw - 4 << "\" y2=\""
           << y + band << "\" style=\"fill:none;stroke:black;stroke-width:1\"/>\n";
        int i = 0;
        for (KoExpression* argument : call.arguments()) {
            // Row tops are computed from the full height and not by adding up bands, so rounding
            // does not build up. With ph = 98 and two arguments a band is 32, the rows start at 32
            // and 65, and the text baselines are at 49 and 81.
            const int r = y + (ph * (i + 1)) / (n + 1);
            const int t = y + (ph * (2 * i + 3)) / (2 * n + 2);
            ScratchText value(argument->program().scratchTexts());
            argument->printSource(value.text());
            os << "<rect x=\"" << x << "\" y=\"" << r << "\" width=\"" << s << "\" height=\"" << band
               << "\" style=\"fill:lightGreen; stroke:black;stroke-width:1\"/>\n";
            os << "<rect x=\"" << x + s << "\" y=\"" << r << "\" width=\"" << pw - s << "\" height=\"" << band
               << "\" style=\"fill:white; stroke:black;stroke-width:1\"/>\n";
            os << "<text x=\"" << x + s / 2 << "\" y=\"" << t << "\" style=\"" << textStyle << "\">Param "
               << i + 1 << "</text>\n";
            // Centred between the split and the right edge: a split at 40 in a box 100 wide puts
            // the text at 70.
            os << "<text x=\"" << x + (s + pw) / 2 << "\" y=\"" << t << "\" style=\"" << textStyle << "\">";
            // The C text escaped as it is written; an empty cell holds a blank.
            if (value.view().empty())
                os << ' ';
            else
                os << SvgEscapedText{value.view()};
            os << "</text>\n";
            ++i;
        }
    }
    NodeBox::drawCaption(call, os);
    return os << "</g>\n";
}

// An assignment is named and drawn as its target, from which its value's box is connected.
const RWCString& assignmentName(KoAssignment& assignment, DrawingContext& context) {
    // Without a target there is no name to share, so the assignment gets one of its own.
    if (!assignment.left())
        return NodeBox::defaultName(assignment, context);
    // The target is named first and its name copied, so both carry the same name whichever of them
    // is asked first.
    assignment.box().name = NodeDrawing::name(*assignment.left(), context);
    return assignment.box().name;
}

KoObject* assignmentDiagramNode(KoAssignment& assignment) {
    // The connector points to the value and not to the target, as the value comes first in the
    // flow. The result is null without a right side, or when the value has no connector node.
    return assignment.right() ? NodeDrawing::diagramNode(*assignment.right()) : nullptr;
}

// Needs both sides to be present. The value is named before the target, so when both are new it
// gets the lower number.
void layoutAssignment(KoAssignment& assignment, DrawingContext& context) {
    KoCall* left = assignment.left();
    KoExpression* right = assignment.right();
    NodeDrawing::name(*right, context);
    NodeDrawing::name(*left, context);
    NodeBox::connect(context, right, left);
    KoLink* link = left->inputs().last();
    // The source is laid out here only if the link starts from the very node it was requested for.
    // A different node standing in for it is not laid out again from here.
    if (link && link->source() && link->source() == link->requestedSource())
        NodeDrawing::layout(*link->source(), context);
    // Has to follow the source's layout, since the target's column and row are computed from the
    // source's cell.
    NodeDrawing::layout(*left, context);
    // The assignment has no box on the grid; it takes over the target's cell, size and split, so
    // code that asks the assignment gets the place of the target.
    assignment.setCell(left->row(), left->column());
    assignment.setCellSize(left->widthCells(), left->heightCells());
    assignment.box().splitX = left->splitX();
}

SvgWriter& drawAssignment(KoAssignment& assignment, SvgWriter& os) {
    // Either side may write nothing, for example a value that is a read drawn by its
    // representative.
    NodeDrawing::draw(*assignment.right(), os);
    return NodeDrawing::draw(*assignment.left(), os);
}

SvgWriter& drawAssignmentLinks(KoAssignment& assignment, SvgWriter& os) {
    // Without a target the writer is returned unchanged.
    return assignment.left() ? NodeDrawing::drawLinks(*assignment.left(), os) : os;
}

} // namespace KindDrawing
