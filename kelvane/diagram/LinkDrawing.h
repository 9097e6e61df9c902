// The names, element ids and line elements of the data-flow links of a diagram.
#pragma once

#include "diagram/SvgWriter.h"

#include <string>

class DrawingContext;
class KoLink;

namespace LinkDrawing {

// Names the link "L" and the next element number, and returns the name.
const std::string& assignName(KoLink& link, DrawingContext& context);
// The element id; drawn as a branch of `branchOrigin` (when not null) the source part names that link.
std::string id(const KoLink& link, DrawingContext& context, const KoLink* branchOrigin);
// The same id written into the document.
SvgWriter& writeId(SvgWriter& os, const KoLink& link, const KoLink* branchOrigin);

SvgWriter& drawSegment(SvgWriter& os, int x1, int y1, int x2, int y2);
SvgWriter& drawArrow(SvgWriter& os, int x1, int y1, int x2, int y2, int x3, int y3);

} // namespace LinkDrawing
