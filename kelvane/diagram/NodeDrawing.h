// Lays out and draws the nodes of the model. The work of each node kind lives in the diagram stage
// (KindDrawing); these functions choose it by the node's kind through the model's visitor, so the model
// itself knows nothing of diagrams. A kind without drawing of its own takes that of the nearest kind it
// derives from, and a node of none of them (a type, an enumeration) is neither laid out nor drawn.
#pragma once

#include "RWCString.h"
#include "diagram/SvgWriter.h"

class DrawingContext;
class KoDef;
class KoObject;

namespace NodeDrawing {

// Sizes and names the node, connects its operands and places it on the current block's grid.
void layout(KoObject& node, DrawingContext& context);
// Writes the node's SVG elements.
SvgWriter& draw(KoObject& node, SvgWriter& os);
// Writes the data-flow links the node draws itself (those of the grids its statements hold).
SvgWriter& drawLinks(KoObject& node, SvgWriter& os);
// Writes what a definition puts on the diagram of the block declaring it.
SvgWriter& drawDefinition(KoDef& definition, SvgWriter& os);
// The node name ("S" and a number unless the kind names its nodes otherwise), assigned on first call.
const RWCString& name(KoObject& node, DrawingContext& context);
// The node a statement's flow-line connector points to, or null.
KoObject* diagramNode(KoObject& node);

} // namespace NodeDrawing
