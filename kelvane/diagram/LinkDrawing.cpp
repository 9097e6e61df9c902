/*
 * Names links and writes their ids, lines and arrows as SVG; a link must be named before its id is
 * written, because the id begins with that name.
 */
#include "diagram/LinkDrawing.h"

#include "diagram/DrawingContext.h"
#include "diagram/NodeDrawing.h"
#include "model/KoLink.h"
#include "model/KoObject.h"

namespace LinkDrawing {

const std::string& assignName(KoLink& link, DrawingContext& context) {
    link.setName(context.nextElementName('L'));
    return link.name();
}

std::string id(const KoLink& link, DrawingContext& context, const KoLink* branchOrigin) {
    // A temporary writer on the same context lets the returned text and the drawn id share one
    // layout.
    SvgWriter id(context);
    return writeId(id, link, branchOrigin).takeText();
}

SvgWriter& writeId(SvgWriter& os, const KoLink& link, const KoLink* branchOrigin) {
    DrawingContext& context = os.context();
    // Without a branch origin the link's source is dereferenced, so it must not be null; the
    // target is needed in both cases.
    std::string_view from = branchOrigin ? kindAndNumberOf(branchOrigin->name())
                                         : kindAndNumberOf(NodeDrawing::name(*link.source(), context).str());
    os << link.name() << from << "a1p" << link.outPort();
    return os << kindAndNumberOf(NodeDrawing::name(*link.target(), context).str()) << "a0p" << link.inPort();
}

SvgWriter& drawSegment(SvgWriter& os, int x1, int y1, int x2, int y2) {
    return os << "<line x1=\"" << x1 << "\" y1=\"" << y1 << "\" x2=\"" << x2 << "\" y2=\"" << y2
              << "\" style=\"fill:none;stroke:black;stroke-width:1\"/>\n";
}

SvgWriter& drawArrow(SvgWriter& os, int x1, int y1, int x2, int y2, int x3, int y3) {
    // A polygon closes itself, so the first corner is not repeated.
    return os << "<polygon style=\"fill:green;stroke:black;stroke-width:3\"\n"
              << " points=\"" << x1 << "," << y1 << " " << x2 << "," << y2 << " " << x3 << "," << y3
              << "\"/>\n";
}

} // namespace LinkDrawing
