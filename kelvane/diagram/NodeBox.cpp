#include "diagram/NodeBox.h"

#include "PathUtil.h"
#include "TextFile.h"
#include "common/DiagramOptions.h"
#include "diagram/DiagramFileNames.h"
#include "diagram/DiagramGeometry.h"
#include "diagram/DrawingContext.h"
#include "diagram/KoGrid.h"
#include "diagram/LinkDrawing.h"
#include "diagram/NodeDrawing.h"
#include "diagram/SvgText.h"
#include "expressions/KoCall.h"
#include "model/KoLink.h"
#include "model/KoObject.h"
#include "model/KoProgram.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <utility>

using namespace DiagramGeometry;

namespace NodeBox {

const RWCString& defaultName(KoObject& node, DrawingContext& context) {
    RWCString& name = node.box().name;
    if (name.isNull())
        name = context.nextElementName('S');
    return name;
}

KoObject* defaultDiagramNode(KoObject& node) {
    if (node.inputs().isEmpty())
        return &node;
    for (KoLink* link : node.inputs())
        if (link->source())
            if (KoObject* connector = NodeDrawing::diagramNode(*link->source()))
                return connector;
    return nullptr;
}

void connect(DrawingContext& context, KoObject* from, KoObject* to) {
    if (!from || !to)
        return;
    KoObject* requested = from;
    // Reads that share a representative are all drawn from the representative's box.
    if (isKind<KoCall>(from) && !isKind<KoCallFx>(from))
        if (KoCall* representative = static_cast<KoCall*>(from)->representative())
            from = representative;
    KoLink* link = from->program().keep(std::make_unique<KoLink>(
        static_cast<int>(from->outputs().entries()), static_cast<int>(to->inputs().entries()), from, requested, to));
    to->box().inputs.append(link);
    from->box().outputs.append(link);
    LinkDrawing::assignName(*link, context);
}

void placeOnGrid(KoObject& node, DrawingContext& context) {
    KoDiagramBox& box = node.box();
    int h = static_cast<int>((box.inputs.entries() + 2) / 6 + 1);
    if (h > box.heightCells)
        box.heightCells = h;
    computeSize(node);

    KoGrid* grid = context.currentGrid();
    int maxColumn = 0;
    int sources = 0;
    int minRow = INT_MAX;
    bool branched = false;
    for (KoLink* link : box.inputs) {
        KoObject* source = link->source();
        if (link->outPort() > 0) {
            branched = true;
            if (source)
                for (KoLink* sibling : source->outputs())
                    maxColumn = std::max(maxColumn, sibling->target()->column() - 1);
        }
        if (!source)
            continue;
        if (source == link->requestedSource())
            NodeDrawing::layout(*source, context);
        // A source that is not drawn (a read without a box of its own) does not position this node.
        if (!grid || !grid->holds(source))
            continue;
        maxColumn = std::max(maxColumn, source->column());
        minRow = std::min(minRow, source->row());
        ++sources;
    }
    if (!grid)
        return;
    if (sources > 0) {
        box.column = maxColumn + 1;
        box.row = branched ? grid->rowCount() : minRow;
    } else {
        box.column = 0;
        box.row = grid->rowCount();
    }
    grid->place(&node);
}

namespace {

// The id's parts in their order, the name written by `text` (as it is, or escaped for an attribute) and the
// source tag as given: one layout for the id as a text and the id drawn into a document.
template <typename Text>
SvgWriter& writeIdParts(KoObject& node, SvgWriter& os, std::string_view name, std::string_view tag,
                        Text text) {
    const KoDiagramBox& box = node.box();
    text(os, name) << 'l' << box.inputs.entries() << 'r' << box.outputs.entries() << "w1h1x" << box.x << 'y'
                   << box.y << '|';
    return os << tag << '|' << node.getLine();
}

} // namespace

RWCString id(KoObject& node, DrawingContext& context) {
    SvgWriter id(context);
    writeIdParts(node, id, NodeDrawing::name(node, context).str(), context.sourceTag(),
                 [](SvgWriter& os, std::string_view text) -> SvgWriter& { return os << text; });
    return RWCString(id.takeText());
}

SvgWriter& writeId(KoObject& node, SvgWriter& os) {
    DrawingContext& context = os.context();
    std::string_view name = NodeDrawing::name(node, context).str();
    // Escaping the id's parts one by one gives the whole id's escape only for texts taken as they are.
    if (!svgPassesAsIs(name) || !context.sourceTagPassesAsIs())
        return os << svgAttribute(id(node, context).str());
    return writeIdParts(
        node, os, name, context.sourceTagAttribute(),
        [](SvgWriter& os, std::string_view text) -> SvgWriter& { return os.appendEscaped(text, true); });
}

SvgWriter& openGroup(KoObject& node, SvgWriter& os) {
    os << "<g id=\"";
    return writeId(node, os) << "\">\n";
}

void computeSize(KoObject& node) {
    KoDiagramBox& box = node.box();
    if (box.widthCells <= 0)
        box.widthCells = 1;
    box.widthCells = std::max(box.widthCells, (2 * box.labelLen + 4) / 15 + 1);
    if (box.labelParts == 2) {
        box.widthCells = std::max(box.widthCells, 2);
        box.widthCells = std::max(box.widthCells, (2 * (box.firstPartLen + box.secondPartLen) + 4) / 15 + 1);
        int parts = box.firstPartLen + box.secondPartLen;
        box.splitX =
            parts == 0 ? 0 : ((((6 * box.widthCells - 2) * cellWidth) / 6) * box.firstPartLen) / parts;
    }
    if (box.heightCells < 1)
        box.heightCells = 1;
    box.pixelWidth = ((6 * box.widthCells - 2) * cellWidth) / 6;
    box.pixelHeight = ((6 * box.heightCells - 2) * cellHeight) / 6;
}

SvgWriter& drawCaption(KoObject& node, SvgWriter& os) {
    std::string_view name = node.className();
    return drawText(node, os, name.size() > 2 ? name.substr(2) : name);
}

SvgWriter& drawText(KoObject& node, SvgWriter& os, std::string_view text) {
    const KoDiagramBox& box = node.box();
    return os << "<text x=\"" << box.x + box.pixelWidth / 2 + 7 << "\" y=\"" << box.y + box.pixelHeight + 16
              << "\" style=\"fill:black;font-family:MS-PMincho;font-size:8pt;font-weight:normal;"
                 "font-style:normal;text-anchor:middle\">"
              << SvgUtf8{text} << "</text>\n";
}

namespace {

// Existence is tested with the file's status, so a diagram that exists but cannot be read is not
// overwritten. The numbers are tried from the one `searchStart` gives for the stem, which is left at the
// number taken.
template <typename Exists, typename SearchStart>
std::string& takeFirstFreeSvgPath(std::string& path, Exists exists, SearchStart searchStart) {
    size_t dot = path.rfind('.');
    if (dot == std::string::npos || path.compare(dot, std::string::npos, ".svg") != 0)
        return path;
    if (!exists(path))
        return path;
    std::string stem = path.substr(0, dot);
    for (long& n = searchStart(stem);; ++n) {
        std::string candidate = stem + "_" + std::to_string(n) + ".svg";
        if (!exists(candidate)) {
            path = candidate;
            return path;
        }
    }
}

} // namespace

std::string& uniqueSvgPath(std::string& path) {
    long first = 1;
    return takeFirstFreeSvgPath(
        path, [](const std::string& candidate) { return TextFile::exists(candidate); },
        [&first](const std::string&) -> long& { return first; });
}

std::string& uniqueSvgPath(std::string& path, DiagramFileNames& names) {
    return takeFirstFreeSvgPath(
        path, [&names](const std::string& candidate) { return names.exists(candidate); },
        [&names](const std::string& stem) -> long& { return names.searchStart(stem); });
}

// The model's diagrams live in <model folder>/<model name>/SVG; without a model folder the current
// folder is searched.
std::string& subDiagramPath(std::string& name, const DiagramOptions& options) {
    std::string folder;
    if (!options.modelFolder.isNull())
        folder = PathUtil::join({options.modelFolder.str(), options.modelName.str(), "SVG"});
    std::string path = PathUtil::join(folder, name);
    uniqueSvgPath(path);
    name = PathUtil::fileName(path);
    return name;
}

} // namespace NodeBox
