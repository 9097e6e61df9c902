/*
 * Turns the tag records of one connection into a LINE element and updates the blocks at its two
 * ends. buildLineGroup finds those blocks through the node index, counts their ports, collects the
 * line's geometry, hangs a branching line onto the trunk it leaves, and then appends the record. A
 * data store already used in the other direction gets a partner block, which is swapped in ahead
 * of the lines. Blocks and trunks are looked up in the global element list, so they must have been
 * appended before the lines that use them.
 */
#include "LineGroupBuilder.h"

#include "BlockFactory.h"
#include "BlockTypes.h"
#include "ElementModel.h"
#include "TagRecords.h"

#include <algorithm>
#include <optional>
#include <unordered_set>

namespace {

bool isArrayElement(const Element& block) {
    return blockTypeOf(block.block.block_type) == BlockType::SubSystem &&
           block.block.name.find('[') != std::string::npos && block.block.name.find(']') != std::string::npos;
}

// Whether the branch point lies on the piece, drawn in either direction.
bool pieceHolds(const Segment& s, const Point& p) {
    // Coordinates are compared exactly, and both ends belong to the piece: (10, 20) lies on a
    // piece from (10, 50) to (10, 0).
    return (p.x == s.x2 && std::min(s.y1, s.y2) <= p.y && p.y <= std::max(s.y1, s.y2)) ||
           (p.y == s.y2 && std::min(s.x1, s.x2) <= p.x && p.x <= std::max(s.x1, s.x2));
}

// Splits the trunk at piece s: branch 0 takes its destination and the points after that piece.
void splitTrunk(Element& trunk, size_t s) {
    LinePart& t = trunk.line;
    BranchEntry first;
    first.dst_block = t.dst_block;
    first.dst_port = t.dst_port;
    first.dst_ref = t.dst_ref;
    // Copied before the resize drops these points. With three points and s = 1, the trunk keeps
    // the first two and the branch gets the third; a split at the last piece leaves the branch
    // without points.
    if (s + 1 < t.points.size())
        first.points.assign(t.points.begin() + static_cast<long>(s) + 1, t.points.end());
    t.points.resize(std::min(t.points.size(), s + 1));
    t.branch.push_back(first);
}

// Attaches the branching line to the connection it leaves, or to that connection's root.
void attachBranch(const Element& line, int32_t sourceLink) {
    // The line must have at least one segment; the caller checks this.
    const Point p = {line.line.segments.front().x1, line.line.segments.front().y1};
    // Climbs by link number: when link 7 leaves link 5 and link 5 itself leaves link 3, the search
    // goes from 5 to 3, and link 7 becomes a branch of link 3.
    int32_t n = sourceLink;
    bool movedToAncestor = false;
    std::unordered_set<int32_t> visited;

    for (;;) {
        // A cycle of branching connections names no root: leave the line unbranched.
        if (!visited.insert(n).second)
            return;
        const std::vector<size_t> trunks = linesOfLink(line.system, n);
        bool restart = false;
        for (size_t t : trunks) {
            if (elements[t].line.points.empty())
                continue;
            // A split shortens the points but leaves the segments whole, so the smaller count
            // bounds the walk.
            const size_t pieces = std::min(elements[t].line.points.size(), elements[t].line.segments.size());
            const bool branching = elements[t].line.src_node_kind == 'L';
            for (size_t s = 0; s < pieces; ++s) {
                // After a move to an ancestor the branch point need not lie on the ancestor's
                // pieces, so the first piece is accepted without the test.
                if (movedToAncestor || pieceHolds(elements[t].line.segments[s], p)) {
                    if (elements[t].line.branch.empty())
                        splitTrunk(elements[t], s);
                    if (!branching) {
                        BranchEntry b;
                        b.dst_block = line.line.dst_block;
                        b.dst_port = line.line.dst_port;
                        b.dst_ref = line.line.dst_ref;
                        b.points = line.line.points;
                        elements[t].line.branch.push_back(b);
                        return;
                    }
                } else if (!branching) {
                    continue;
                }
                // Reached for a trunk that itself leaves a link, whether or not the piece holds
                // the point: branches for new lines are collected at the root.
                n = elements[t].line.src_node_no;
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

} // namespace

void buildLineGroup() {
    // Needs at least one tag record. A group that ends in a circle makes no line; a circle further
    // ahead marks the line as branching below.
    if (tagRecord(svg_tag_cnt - 1).tag == "circle")
        return;
    const TagRecord id = tagRecord(0);

    Element l;
    l.kind = LINE;
    l.source_file = current_source_file;
    l.system = currentSystem();
    std::optional<size_t> partnerCandidate;

    std::vector<size_t> ends = blocksOfNode(l.system, id.src_kind, id.src_no);
    const std::vector<size_t>& destinations = blocksOfNode(l.system, id.dst_kind, id.dst_no);
    ends.insert(ends.end(), destinations.begin(), destinations.end());
    // Sorting lets the blocks be visited in element order, and removing duplicates makes a block
    // at both ends of a loop count once, as the source.
    std::sort(ends.begin(), ends.end());
    ends.erase(std::unique(ends.begin(), ends.end()), ends.end());

    for (size_t i : ends) {
        if (elements[i].block.node_kind == id.src_kind && elements[i].block.node_no == id.src_no) {
            BlockPart& b = elements[i].block;
            const BlockType type = blockTypeOf(b.block_type);
            if (type != BlockType::If)
                ++b.ports[OUT_PORTS];
            l.line.src_block = b.name;
            l.line.src_port = b.ports[OUT_PORTS];
            l.line.src_ref = true;
            // Its first use settles a plain data store as read or written. One already settled the
            // other way is remembered and gets a partner after the line is appended.
            if (type == BlockType::DataStore)
                b.block_type = "DataStoreRead";
            else if (type == BlockType::DataStoreWrite)
                partnerCandidate = i;
            if (isArrayElement(elements[i])) {
                buildIndexAccess(i, "Outport");
                // Read again, so that a port count changed by buildIndexAccess reaches the line.
                l.line.src_port = elements[i].block.ports[OUT_PORTS];
            }
        } else {
            BlockPart& b = elements[i].block;
            const BlockType type = blockTypeOf(b.block_type);
            if (type != BlockType::If)
                ++b.ports[IN_PORTS];
            l.line.dst_block = b.name;
            l.line.dst_port = b.ports[IN_PORTS];
            l.line.dst_ref = true;
            if (type == BlockType::DataStore)
                b.block_type = "DataStoreWrite";
            else if (type == BlockType::DataStoreRead)
                partnerCandidate = i;
            if (isArrayElement(elements[i])) {
                buildIndexAccess(i, "Inport");
                l.line.dst_port = elements[i].block.ports[IN_PORTS];
            }
        }
    }

    // Inport and Outport blocks take the number of the port they serve.
    for (const auto& [name, port] :
         {std::pair{l.line.src_block, l.line.dst_port}, {l.line.dst_block, l.line.src_port}})
        for (size_t i : std::vector<size_t>(elementsNamed(name)))
            if (elements[i].kind == BLOCK && elements[i].system == l.system)
                elements[i].block.port = port;

    for (size_t i = 0; i < svg_tag_cnt; ++i) {
        const TagRecord& r = tagRecord(i);
        if (r.tag != "line")
            continue;
        // The points hold each piece as an offset from its start, while the segments keep the
        // absolute ends that attachBranch compares.
        l.line.points.push_back({r.x2 - r.x1, r.y2 - r.y1});
        l.line.segments.push_back({r.x1, r.y1, r.x2, r.y2});
    }

    bool branching = false;
    for (size_t i = 0; i < svg_tag_cnt; ++i)
        branching = branching || tagRecord(i).tag == "circle";
    if (branching && !l.line.segments.empty())
        attachBranch(l, id.src_no);

    // Filled in before the append, which files the line under its link number for later branches.
    // An attached line still gets its own record, and its source kind 'L' sends later searches on
    // to its trunk.
    l.line.link_no = id.link_no;
    l.line.src_node_no = id.src_no;
    l.line.src_node_kind = id.src_kind;
    const size_t line = appendElement(l);

    if (!partnerCandidate)
        return;
    const BlockType candidateType = blockTypeOf(elements[*partnerCandidate].block.block_type);
    addDataStorePartner(elements[*partnerCandidate]);
    // The partner is taken to be the last element, so nothing may be appended between the call and
    // this line.
    const size_t partner = elements.size() - 1;
    if (candidateType == BlockType::DataStoreRead)
        elements[line].line.dst_block = elements[partner].block.name;
    else if (candidateType == BlockType::DataStoreWrite)
        elements[line].line.src_block = elements[partner].block.name;
    // Blocks stay ahead of the lines that follow them.
    size_t place = 0;
    // With a block at 4, lines at 5 and 6 and the partner at 7, the place is 5: the partner moves
    // there and the line from 5 goes to 7. The swap comes last because it can move the new line
    // itself, after which `line` would no longer point at it.
    for (size_t i = line; i-- > 0;)
        if (elements[i].kind == BLOCK) {
            place = i + 1;
            break;
        }
    swapElements(place, partner);
}
