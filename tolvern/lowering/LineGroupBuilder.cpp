#include "lowering/LineGroupBuilder.h"

#include "lowering/BlockFactory.h"
#include "conversion/BlockTypes.h"
#include "conversion/ElementModel.h"
#include "conversion/TagRecord.h"

#include <algorithm>
#include <optional>
#include <unordered_set>
#include <utility>

namespace {

bool isArrayElement(const Element& block) {
    return blockTypeOf(block.block->block_type) == BlockType::SubSystem &&
           block.block->name.find('[') != std::string::npos &&
           block.block->name.find(']') != std::string::npos;
}

// A shift node's subsystem takes the shifted value and the count on its two inputs, as an operator does.
bool takesOperandsInOrder(const Conversion& model, const BlockPart& b) {
    const BlockType type = blockTypeOf(b.block_type);
    return type == BlockType::Sum || type == BlockType::Product || type == BlockType::RelationalOperator ||
           type == BlockType::Logic || type == BlockType::Math || type == BlockType::Reference ||
           (type == BlockType::SubSystem && model.madeSystems.isShift(b.system_key.str()));
}

// Whether the branch point lies on the piece, drawn in either direction.
bool pieceHolds(const Segment& s, const Point& p) {
    return (p.x == s.x2 && std::min(s.y1, s.y2) <= p.y && p.y <= std::max(s.y1, s.y2)) ||
           (p.y == s.y2 && std::min(s.x1, s.x2) <= p.x && p.x <= std::max(s.x1, s.x2));
}

// Splits the trunk at piece s: branch 0 takes its destination and the points after that piece.
void splitTrunk(Element& trunk, size_t s) {
    LinePart& t = *trunk.line;
    BranchEntry first;
    first.dst_block = t.dst_block;
    first.dst_port = t.dst_port;
    first.dst_ref = t.dst_ref;
    if (s + 1 < t.points.size())
        first.points.assign(t.points.begin() + static_cast<long>(s) + 1, t.points.end());
    t.points.resize(std::min(t.points.size(), s + 1));
    t.branch.push_back(first);
}

// Attaches the branching line to the connection it leaves, or to that connection's root.
void attachBranch(Conversion& model, const Element& line, int32_t sourceLink) {
    const Point p = {line.line->segments.front().x1, line.line->segments.front().y1};
    int32_t n = sourceLink;
    bool movedToAncestor = false;
    std::unordered_set<int32_t> visited;

    for (;;) {
        // A cycle of branching connections names no root: leave the line unbranched.
        if (!visited.insert(n).second)
            return;
        const std::vector<size_t> trunks = model.linesOfLink(line.system, n);
        bool restart = false;
        for (size_t t : trunks) {
            if (model.elements[t].line->points.empty())
                continue;
            const size_t pieces =
                std::min(model.elements[t].line->points.size(), model.elements[t].line->segments.size());
            const bool branching = model.elements[t].line->src_node_kind == 'L';
            for (size_t s = 0; s < pieces; ++s) {
                if (movedToAncestor || pieceHolds(model.elements[t].line->segments[s], p)) {
                    if (model.elements[t].line->branch.empty())
                        splitTrunk(model.elements[t], s);
                    if (!branching) {
                        BranchEntry b;
                        b.dst_block = line.line->dst_block;
                        b.dst_port = line.line->dst_port;
                        b.dst_ref = line.line->dst_ref;
                        b.points = line.line->points;
                        model.elements[t].line->branch.push_back(b);
                        return;
                    }
                } else if (!branching) {
                    continue;
                }
                n = model.elements[t].line->src_node_no;
                movedToAncestor = true;
                restart = true;
                break;
            }
            if (restart)
                break;
        }
        if (!restart)
            return;
    }
}

// A link that leaves the write of a variable stands for its assigned value (`x = y = e`: the value of
// `y = e` is assigned to x). A read of the store placed beside the write would run in no fixed order with
// it; the line that feeds the write gets a branch to the link's destination instead. False when no line
// feeds the write yet.
bool branchAssignedValue(Conversion& model, const Element& line, const std::string& write) {
    for (size_t t : model.elementsOfSystem(line.system)) {
        Element& trunk = model.elements[t];
        if (trunk.kind != LINE || trunk.line->src_block.empty())
            continue;
        LinePart& l = *trunk.line;
        bool feedsWrite = l.branch.empty() && l.dst_block == write;
        for (const BranchEntry& b : l.branch)
            feedsWrite = feedsWrite || b.dst_block == write;
        if (!feedsWrite)
            continue;
        if (l.branch.empty())
            splitTrunk(trunk, l.points.empty() ? 0 : l.points.size() - 1);
        BranchEntry b;
        b.dst_block = line.line->dst_block;
        b.dst_port = line.line->dst_port;
        b.dst_ref = line.line->dst_ref;
        l.branch.push_back(b);
        return true;
    }
    return false;
}

} // namespace

void buildLineGroup(Conversion& model) {
    if (model.tagRecord(model.svg_tag_cnt - 1).tag == "circle")
        return;
    const TagRecord id = model.tagRecord(0);

    Element l;
    l.kind = LINE;
    l.source_file = model.current_source_file;
    l.system = model.currentSystem();
    std::optional<size_t> partnerCandidate;

    std::vector<size_t> ends = model.blocksOfNode(l.system, id.src_kind, id.src_no);
    const std::vector<size_t>& destinations = model.blocksOfNode(l.system, id.dst_kind, id.dst_no);
    ends.insert(ends.end(), destinations.begin(), destinations.end());
    std::sort(ends.begin(), ends.end());
    ends.erase(std::unique(ends.begin(), ends.end()), ends.end());

    for (size_t i : ends) {
        if (model.elements[i].block->node_kind == id.src_kind &&
            model.elements[i].block->node_no == id.src_no) {
            BlockPart& b = *model.elements[i].block;
            const BlockType type = blockTypeOf(b.block_type);
            if (type != BlockType::If)
                ++b.ports[OUT_PORTS];
            l.line->src_block = b.name;
            l.line->src_port = b.ports[OUT_PORTS];
            l.line->src_ref = true;
            if (type == BlockType::DataStore)
                b.block_type = "DataStoreRead";
            else if (type == BlockType::DataStoreWrite)
                partnerCandidate = i;
            if (isArrayElement(model.elements[i])) {
                buildIndexAccess(model, i, BlockType::Outport);
                // The element's value; a second output hands out the place a shared subscript computed.
                l.line->src_port = 1;
            }
        } else {
            BlockPart& b = *model.elements[i].block;
            const BlockType type = blockTypeOf(b.block_type);
            if (type != BlockType::If)
                ++b.ports[IN_PORTS];
            l.line->dst_block = b.name;
            l.line->dst_port = b.ports[IN_PORTS];
            // An operator's operands take the ports the link names, whatever order the links come in: a
            // value used twice arrives as a branch, drawn after the links of the other operands.
            if (takesOperandsInOrder(model, b) && id.dst_port >= 0)
                l.line->dst_port = id.dst_port + 1;
            l.line->dst_ref = true;
            if (type == BlockType::DataStore)
                b.block_type = "DataStoreWrite";
            else if (type == BlockType::DataStoreRead)
                partnerCandidate = i;
            if (isArrayElement(model.elements[i])) {
                buildIndexAccess(model, i, BlockType::Inport);
                // The value written; a second input takes the place a shared subscript computed.
                l.line->dst_port = 1;
            }
        }
    }

    // Inport and Outport blocks take the number of the port they serve.
    for (const auto& [name, port] :
         {std::pair{l.line->src_block, l.line->dst_port}, {l.line->dst_block, l.line->src_port}})
        for (size_t i : std::vector<size_t>(model.elementsNamed(name)))
            if (model.elements[i].kind == BLOCK && model.elements[i].system == l.system)
                model.elements[i].block->port = port;

    for (size_t i = 0; i < model.svg_tag_cnt; ++i) {
        const TagRecord& r = model.tagRecord(i);
        if (r.tag != "line")
            continue;
        l.line->points.push_back({r.x2 - r.x1, r.y2 - r.y1});
        l.line->segments.push_back({r.x1, r.y1, r.x2, r.y2});
    }

    bool branching = false;
    for (size_t i = 0; i < model.svg_tag_cnt; ++i)
        branching = branching || model.tagRecord(i).tag == "circle";
    if (branching && !l.line->segments.empty())
        attachBranch(model, l, id.src_no);

    l.line->link_no = id.link_no;
    l.line->src_node_no = id.src_no;
    l.line->src_node_kind = id.src_kind;
    if (partnerCandidate && !branching &&
        blockTypeOf(model.elements[*partnerCandidate].block->block_type) == BlockType::DataStoreWrite &&
        l.line->src_block == model.elements[*partnerCandidate].block->name &&
        branchAssignedValue(model, l, l.line->src_block)) {
        // The write has no output of its own.
        int32_t& outputs = model.elements[*partnerCandidate].block->ports[OUT_PORTS];
        outputs = std::max(0, outputs - 1);
        return;
    }
    const size_t line = model.appendElement(std::move(l));

    if (!partnerCandidate)
        return;
    const BlockType candidateType = blockTypeOf(model.elements[*partnerCandidate].block->block_type);
    addDataStorePartner(model, model.elements[*partnerCandidate]);
    const size_t partner = model.elements.size() - 1;
    if (candidateType == BlockType::DataStoreRead)
        model.elements[line].line->dst_block = model.elements[partner].block->name;
    else if (candidateType == BlockType::DataStoreWrite)
        model.elements[line].line->src_block = model.elements[partner].block->name;
    // Blocks stay ahead of the lines that follow them.
    size_t place = 0;
    for (size_t i = line; i-- > 0;)
        if (model.elements[i].kind == BLOCK) {
            place = i + 1;
            break;
        }
    model.swapElements(place, partner);
}

void releaseDrawnSegments(Conversion& model) {
    for (Element& e : model.elements)
        if (e.kind == LINE && e.line.present())
            e.line->segments.clear();
}
