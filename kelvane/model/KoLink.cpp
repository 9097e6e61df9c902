#include "model/KoLink.h"

#include "model/KoObject.h"

#include <cctype>

std::string kindAndNumber(std::string_view idOrName) {
    if (idOrName.empty())
        return std::string();
    size_t end = 1;
    while (end < idOrName.size() && std::isdigit(static_cast<unsigned char>(idOrName[end])))
        ++end;
    return std::string(idOrName.substr(0, end));
}

KoLink::KoLink(int outPort, int inPort, KoObject* source, KoObject* requestedSource, KoObject* target)
    : source_(source), target_(target), outPort_(outPort), inPort_(inPort),
      requestedSource_(requestedSource) {}

const std::string& KoLink::assignName(DrawingContext& context) {
    name_ = "L" + std::to_string(context.nextElementNumber());
    return name_;
}

std::string KoLink::getId(DrawingContext& context, const KoLink* branchOrigin) {
    std::string from =
        branchOrigin ? kindAndNumber(branchOrigin->name()) : kindAndNumber(source_->getName(context).str());
    std::string id = name_;
    id += from;
    id += "a1p";
    id += std::to_string(outPort_);
    id += kindAndNumber(target_->getName(context).str());
    id += "a0p";
    id += std::to_string(inPort_);
    return id;
}

SvgWriter& KoLink::drawSegment(SvgWriter& os, int x1, int y1, int x2, int y2) {
    return os << "<line x1=\"" << x1 << "\" y1=\"" << y1 << "\" x2=\"" << x2 << "\" y2=\"" << y2
              << "\" style=\"fill:none;stroke:black;stroke-width:1\"/>\n";
}

SvgWriter& KoLink::drawArrow(SvgWriter& os, int x1, int y1, int x2, int y2, int x3, int y3) {
    return os << "<polygon style=\"fill:green;stroke:black;stroke-width:3\"\n"
              << " points=\"" << x1 << "," << y1 << " " << x2 << "," << y2 << " " << x3 << "," << y3
              << "\"/>\n";
}
