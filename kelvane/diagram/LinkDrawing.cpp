#include "diagram/LinkDrawing.h"

#include "diagram/DrawingContext.h"
#include "diagram/NodeDrawing.h"
#include "model/KoLink.h"
#include "model/KoObject.h"

namespace LinkDrawing {

const std::string& assignName(KoLink& link, DrawingContext& context) {
    link.setName("L" + std::to_string(context.nextElementNumber()));
    return link.name();
}

std::string id(const KoLink& link, DrawingContext& context, const KoLink* branchOrigin) {
    std::string from = branchOrigin ? kindAndNumber(branchOrigin->name())
                                    : kindAndNumber(NodeDrawing::name(*link.source(), context).str());
    std::string id = link.name();
    id += from;
    id += "a1p";
    id += std::to_string(link.outPort());
    id += kindAndNumber(NodeDrawing::name(*link.target(), context).str());
    id += "a0p";
    id += std::to_string(link.inPort());
    return id;
}

SvgWriter& drawSegment(SvgWriter& os, int x1, int y1, int x2, int y2) {
    return os << "<line x1=\"" << x1 << "\" y1=\"" << y1 << "\" x2=\"" << x2 << "\" y2=\"" << y2
              << "\" style=\"fill:none;stroke:black;stroke-width:1\"/>\n";
}

SvgWriter& drawArrow(SvgWriter& os, int x1, int y1, int x2, int y2, int x3, int y3) {
    return os << "<polygon style=\"fill:green;stroke:black;stroke-width:3\"\n"
              << " points=\"" << x1 << "," << y1 << " " << x2 << "," << y2 << " " << x3 << "," << y3
              << "\"/>\n";
}

} // namespace LinkDrawing
