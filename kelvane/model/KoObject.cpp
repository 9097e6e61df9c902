#include "model/KoObject.h"

#include "PathUtil.h"
#include "TextFile.h"
#include "diagram/DiagramFileNames.h"
#include "diagram/DiagramGeometry.h"
#include "diagram/DiagramOptions.h"
#include "diagram/KoGrid.h"
#include "diagram/SvgText.h"
#include "expressions/KoCall.h"
#include "model/KoBlock.h"
#include "model/KoLink.h"
#include "model/KoProgram.h"

#include <algorithm>
#include <climits>
#include <iostream>
#include <utility>

using namespace DiagramGeometry;

KoObject::KoObject() : program_(&KoProgram::current()) {
    program_->nodes().append(this);
}

KoObject::KoObject(const KoObject& other) : program_(other.program_) {
    program_->nodes().append(this);
}

KoObject::~KoObject() {
    program_->nodes().remove(this);
}

std::ostream& KoObject::dump(std::ostream& os) {
    return os << className() << "(Object)\n";
}

const RWCString& KoObject::getName(DrawingContext& context) {
    if (name_.isNull())
        name_ = "S" + std::to_string(context.nextElementNumber());
    return name_;
}

KoObject* KoObject::diagramNode() {
    if (inputs_.isEmpty())
        return this;
    for (KoLink* link : inputs_)
        if (link->source())
            if (KoObject* node = link->source()->diagramNode())
                return node;
    return nullptr;
}

void KoObject::connect(DrawingContext& context, KoObject* from, KoObject* to) {
    if (!from || !to)
        return;
    KoObject* requested = from;
    // Reads that share a representative are all drawn from the representative's box.
    if (from->isA("KoCall") && !from->isA("KoCallFx"))
        if (KoCall* representative = static_cast<KoCall*>(from)->representative())
            from = representative;
    KoLink* link = program_->keep(std::make_unique<KoLink>(static_cast<int>(from->outputs_.entries()),
                                                           static_cast<int>(to->inputs_.entries()), from,
                                                           requested, to));
    to->inputs_.append(link);
    from->outputs_.append(link);
    link->assignName(context);
}

void KoObject::placeOnGrid(DrawingContext& context) {
    int h = static_cast<int>((inputs_.entries() + 2) / 6 + 1);
    if (h > heightCells_)
        heightCells_ = h;
    computeSize();

    KoGrid* grid = context.currentGrid();
    int maxColumn = 0;
    int sources = 0;
    int minRow = INT_MAX;
    bool branched = false;
    for (KoLink* link : inputs_) {
        KoObject* source = link->source();
        if (link->outPort() > 0) {
            branched = true;
            if (source)
                for (KoLink* sibling : source->outputs_)
                    maxColumn = std::max(maxColumn, sibling->target()->column() - 1);
        }
        if (!source)
            continue;
        if (source == link->requestedSource())
            source->layout(context);
        // A source that is not drawn (a read without a box of its own) does not position this node.
        if (!grid || !grid->holds(source))
            continue;
        maxColumn = std::max(maxColumn, source->column_);
        minRow = std::min(minRow, source->row_);
        ++sources;
    }
    if (!grid)
        return;
    if (sources > 0) {
        column_ = maxColumn + 1;
        row_ = branched ? grid->rowCount() : minRow;
    } else {
        column_ = 0;
        row_ = grid->rowCount();
    }
    grid->place(this);
}

RWCString KoObject::getId(DrawingContext& context) {
    std::string id(getName(context).str());
    id += "l";
    id += std::to_string(inputs_.entries());
    id += "r";
    id += std::to_string(outputs_.entries());
    id += "w1h1x";
    id += std::to_string(x_);
    id += "y";
    id += std::to_string(y_);
    id += "|";
    id += context.sourceTag();
    id += "|";
    id += std::to_string(getLine());
    return RWCString(std::move(id));
}

int KoObject::labelLength() {
    RWCString label;
    appendLabel(label);
    return static_cast<int>(label.length()) + 2;
}

void KoObject::computeSize() {
    if (widthCells_ <= 0)
        widthCells_ = 1;
    widthCells_ = std::max(widthCells_, (2 * labelLen_ + 4) / 15 + 1);
    if (labelParts_ == 2) {
        widthCells_ = std::max(widthCells_, 2);
        widthCells_ = std::max(widthCells_, (2 * (firstPartLen_ + secondPartLen_) + 4) / 15 + 1);
        int parts = firstPartLen_ + secondPartLen_;
        splitX_ = parts == 0 ? 0 : ((((6 * widthCells_ - 2) * cellWidth) / 6) * firstPartLen_) / parts;
    }
    if (heightCells_ < 1)
        heightCells_ = 1;
    pixelWidth_ = ((6 * widthCells_ - 2) * cellWidth) / 6;
    pixelHeight_ = ((6 * heightCells_ - 2) * cellHeight) / 6;
}

SvgWriter& KoObject::drawCaption(SvgWriter& os) {
    std::string_view name = className();
    return drawText(os, name.size() > 2 ? name.substr(2) : name);
}

SvgWriter& KoObject::drawText(SvgWriter& os, std::string_view text) {
    return os << "<text x=\"" << x_ + pixelWidth_ / 2 + 7 << "\" y=\"" << y_ + pixelHeight_ + 16
              << "\" style=\"fill:black;font-family:MS-PMincho;font-size:8pt;font-weight:normal;"
                 "font-style:normal;text-anchor:middle\">"
              << svgUtf8(text) << "</text>\n";
}

namespace {

// Existence is tested with the file's status, so a diagram that exists but cannot be read is not
// overwritten.
template <typename Exists> std::string& takeFirstFreeSvgPath(std::string& path, Exists exists) {
    size_t dot = path.rfind('.');
    if (dot == std::string::npos || path.compare(dot, std::string::npos, ".svg") != 0)
        return path;
    if (!exists(path))
        return path;
    std::string stem = path.substr(0, dot);
    for (long n = 1;; ++n) {
        std::string candidate = stem + "_" + std::to_string(n) + ".svg";
        if (!exists(candidate)) {
            path = candidate;
            return path;
        }
    }
}

} // namespace

std::string& KoObject::uniqueSvgPath(std::string& path) {
    return takeFirstFreeSvgPath(path,
                                [](const std::string& candidate) { return TextFile::exists(candidate); });
}

std::string& KoObject::uniqueSvgPath(std::string& path, DiagramFileNames& names) {
    return takeFirstFreeSvgPath(path,
                                [&names](const std::string& candidate) { return names.exists(candidate); });
}

// The model's diagrams live in <model folder>/<model name>/SVG; without a model folder the current
// folder is searched.
std::string& KoObject::subDiagramPath(std::string& name, const DiagramOptions& options) {
    std::string folder;
    if (!options.modelFolder.isNull())
        folder = PathUtil::join({options.modelFolder.str(), options.modelName.str(), "SVG"});
    std::string path = PathUtil::join(folder, name);
    uniqueSvgPath(path);
    name = PathUtil::fileName(path);
    return name;
}
