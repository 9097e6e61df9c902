// The work every node's box shares on a diagram: its default name and connector node, the data-flow links
// into it, its place on the current block's grid, its element id, its size and its caption. The drawing
// of each kind (NodeDrawing) builds on these.
#pragma once

#include "RWCString.h"
#include "diagram/SvgWriter.h"

#include <string>
#include <string_view>

class DrawingContext;
class DiagramFileNames;
struct DiagramOptions;
class KoObject;

namespace NodeBox {

// "S" and the next element number, given on first call and kept.
const RWCString& defaultName(KoObject& node, DrawingContext& context);
// The node itself when nothing flows into it, else the connector node of its first drawn source.
KoObject* defaultDiagramNode(KoObject& node);

// Creates a data-flow link from `from` to `to` and names it; nothing when either is null.
void connect(DrawingContext& context, KoObject* from, KoObject* to);
// Lays out the node's sources, sizes the node and places it on the current grid after them.
void placeOnGrid(KoObject& node, DrawingContext& context);
// The node's element id: name, port counts and position, then "|", the source file and "|", the line.
RWCString id(KoObject& node, DrawingContext& context);
// The same id written into the document as an attribute value, and the group start `<g id="...">` with it.
SvgWriter& writeId(KoObject& node, SvgWriter& os);
SvgWriter& openGroup(KoObject& node, SvgWriter& os);

// Derives the cell size, the split of a two-part box and the pixel size from the label fields.
void computeSize(KoObject& node);
// The caption under the box: the class name without its two-letter prefix.
SvgWriter& drawCaption(KoObject& node, SvgWriter& os);
SvgWriter& drawText(KoObject& node, SvgWriter& os, std::string_view text);

// A path ending in ".svg" whose file exists becomes stem_1.svg, stem_2.svg ... (the first free one).
std::string& uniqueSvgPath(std::string& path);
// The same, asking a run's record of the names it has taken instead of the file system.
std::string& uniqueSvgPath(std::string& path, DiagramFileNames& names);
// Makes `name` unique among the diagrams in the options' model folder and leaves it as a bare file name.
std::string& subDiagramPath(std::string& name, const DiagramOptions& options);

} // namespace NodeBox
