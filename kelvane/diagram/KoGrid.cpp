/*
 * Sets the boxes of a diagram on rows and columns of cells, finds lanes for the links between
 * them, and turns both into pixels and SVG. Boxes are placed first; routing then reserves lanes in
 * the channels between columns, and since the lanes widen the channels, coordinates are computed
 * after routing. adjustRows then shifts the boxes vertically and records each shift, which the
 * link drawing adds to the positions it derives again from the cells. The measures of columns and
 * rows are cached until row() next hands out a row for change.
 */
#include "diagram/KoGrid.h"

#include "diagram/DiagramGeometry.h"
#include "diagram/LinkDrawing.h"
#include "expressions/KoCall.h"
#include "model/KoComment.h"
#include "model/KoLink.h"
#include "model/KoObject.h"

#include <algorithm>
#include <climits>

using namespace DiagramGeometry;

// Grows the grid on demand: asking an empty grid for row 5 makes rows 0 to 5. Growing can move the
// rows, so don't keep a reference across a call for a higher row. A change made through a kept
// reference after measures() has run again would leave the cache stale.
KoGridRow& KoGrid::row(int i) {
    measures_.reset();
    if (rowCount() <= i)
        rows_.resize(static_cast<size_t>(i) + 1);
    return rows_[static_cast<size_t>(i)];
}

void KoGrid::place(KoObject* node) {
    if (node->row() < 0)
        return;
    row(node->row()).setNode(node, node->column());
}

// Looks into rows_ directly, as row() would grow the grid and drop the measures for a mere
// question.
bool KoGrid::holds(const KoObject* node) const {
    return node->row() >= 0 && node->row() < rowCount() &&
           rows_[static_cast<size_t>(node->row())].nodeAt(node->column()) == node;
}

int KoGrid::maxColumns() const {
    int most = 0;
    for (const KoGridRow& r : rows_)
        most = std::max(most, r.nodeCount());
    return most;
}

int KoGrid::rowHeight(int r) const {
    return rows_[static_cast<size_t>(r)].height();
}

// One pass over every cell and channel; beyond the measured columns a column and its channel are one
// cell wide each.
const KoGrid::Measures& KoGrid::measures() const {
    if (measures_)
        return *measures_;
    Measures m;
    size_t columns = 0;
    for (const KoGridRow& r : rows_)
        columns =
            std::max({columns, static_cast<size_t>(r.nodeCount()), static_cast<size_t>(r.channelCount())});
    m.columnWidths.assign(columns, 1);
    m.channelWidths.assign(columns, 1);
    for (const KoGridRow& r : rows_) {
        for (int j = 0; j < r.nodeCount(); ++j)
            if (KoObject* node = r.nodeAt(j))
                m.columnWidths[static_cast<size_t>(j)] =
                    std::max(m.columnWidths[static_cast<size_t>(j)], node->widthCells());
        // A channel not made yet has no lanes: one cell wide.
        for (int j = 0; j < r.builtChannelCount(); ++j)
            m.channelWidths[static_cast<size_t>(j)] =
                std::max(m.channelWidths[static_cast<size_t>(j)], r.builtChannel(j).laneWidth());
    }
    // One entry more than there are columns, the last being the total. Columns 2 and 1 wide with
    // channels 1 wide give lefts 0, 3 and 5.
    m.columnLefts.assign(columns + 1, 0);
    for (size_t j = 0; j < columns; ++j)
        m.columnLefts[j + 1] = m.columnLefts[j] + m.columnWidths[j] + m.channelWidths[j];
    m.rowTops.assign(rows_.size() + 1, 0);
    for (size_t r = 0; r < rows_.size(); ++r)
        m.rowTops[r + 1] = m.rowTops[r] + rows_[r].height() + rowGap(static_cast<int>(r));
    measures_ = std::move(m);
    return *measures_;
}

int KoGrid::columnWidth(int j) const {
    const Measures& m = measures();
    return j >= 0 && static_cast<size_t>(j) < m.columnWidths.size() ? m.columnWidths[static_cast<size_t>(j)]
                                                                    : 1;
}

int KoGrid::channelWidth(int j) const {
    const Measures& m = measures();
    return j >= 0 && static_cast<size_t>(j) < m.channelWidths.size() ? m.channelWidths[static_cast<size_t>(j)]
                                                                     : 1;
}

int KoGrid::xOffset(int j) const {
    if (j <= 0)
        return 0;
    const Measures& m = measures();
    size_t measured = m.columnWidths.size();
    if (static_cast<size_t>(j) <= measured)
        return m.columnLefts[static_cast<size_t>(j)];
    // Each column past the measured ones takes 2 cells, itself and its channel: with two measured
    // columns ending at 5, column 3 starts at 7.
    return m.columnLefts[measured] + 2 * (j - static_cast<int>(measured));
}

// The right edge of column j, where its channel begins and the lanes are counted from.
int KoGrid::laneEdge(int j) const {
    if (j < 0)
        return 0;
    return xOffset(j) + columnWidth(j);
}

int KoGrid::yOffset(int r) const {
    if (r <= 0)
        return 0;
    const Measures& m = measures();
    if (static_cast<size_t>(r) < m.rowTops.size())
        return m.rowTops[static_cast<size_t>(r)];
    // Rows beyond the grid are empty: no height, only their gap.
    return m.rowTops.back() + (r - rowCount());
}

// Slots count sixths of a cell, and drawing adds 2 to them. A box h cells high thus sends its
// links out at (3h - 2 + 2) / 6 = h / 2 cells, its middle: slot 1 for one cell, slot 4 for two.
int KoGrid::outputSlot(const KoLink* link) {
    return 3 * link->source()->heightCells() - 2;
}

// The entry height follows from how many inputs the target has: a single input enters at slot 1,
// half a cell down, and two enter at slots 0 and 2, a third and two thirds down. With more, the
// port number itself is the slot.
int KoGrid::inputSlot(const KoLink* link) {
    int n = static_cast<int>(link->target()->inputs().entries());
    int port = link->inPort();
    switch (n) {
    case 0:
        return 0;
    case 1:
        return 1;
    case 2:
        return port == 1 ? 2 : 0;
    default:
        return port;
    }
}

void KoGrid::addChannels() {
    int n = maxColumns();
    for (KoGridRow& r : rows_)
        r.addChannels(n);
}

// Goes row by row and left to right; boxes met earlier take their lanes first, and later ones must
// fit around them.
void KoGrid::routeAll() {
    for (int r = 0; r < rowCount(); ++r)
        for (int j = 0; j < row(r).nodeCount(); ++j)
            if (KoObject* node = row(r).nodeAt(j))
                routeNode(node);
}

// The box in the grid may be the target of an assignment while the links hang on the assignment
// itself. Routing and drawing both ask here, so they agree on whose outputs to follow.
KoObject* KoGrid::linkOwner(KoObject* node) {
    if (!node->outputs().isEmpty() || !isKind<KoCall>(node))
        return node;
    auto* call = static_cast<KoCall*>(node);
    if (call->isAssignmentTarget() && call->parent())
        return call->parent();
    return node;
}

// Sorted by target row, then by input slot; equal keys keep their order. Routing and drawing must see the
// same order.
std::vector<KoLink*> KoGrid::sortedOutputs(const KoObject* node) {
    std::vector<KoLink*> links(node->outputs().begin(), node->outputs().end());
    for (size_t i = 0; i < links.size(); ++i)
        for (size_t j = i + 1; j < links.size(); ++j) {
            int rowI = links[i]->target()->row();
            int rowJ = links[j]->target()->row();
            if (rowI > rowJ || (rowI == rowJ && inputSlot(links[i]) > inputSlot(links[j])))
                std::swap(links[i], links[j]);
        }
    return links;
}

void KoGrid::routeNode(KoObject* node) {
    node = linkOwner(node);
    if (node->outputs().isEmpty())
        return;

    // A single link into a one-input target of the same height, level with it, needs no lane.
    if (node->outputs().entries() == 1) {
        KoLink* link = node->outputs().first();
        KoObject* target = link->target();
        // A lone input enters at slot 1, which equals the output slot only for a source one cell
        // high, so this case covers boxes of one cell only.
        if (target->inputs().entries() == 1 && target->heightCells() == node->heightCells() &&
            target->row() == node->row() && outputSlot(link) == inputSlot(link)) {
            reserveThrough(link, -1, -1);
            return;
        }
    }

    KoLink* firstListed = node->outputs().first();
    bool skipFirst = false;
    int minCol = INT_MAX;
    for (KoLink* link : node->outputs()) {
        if (link->target()->row() == node->row() && outputSlot(link) == inputSlot(firstListed))
            skipFirst = true;
        // All links of the box share one vertical line, which has to stand before the leftmost
        // target: targets in columns 3 and 5 turn in channel 2.
        minCol = std::min(minCol, link->target()->column() - 1);
    }
    std::vector<KoLink*> links = sortedOutputs(node);
    if (minCol < 0) {
        // A target left of its source has no channel to turn in; draw it straight.
        reserveThrough(links.front(), -1, -1);
        return;
    }

    // Beyond the lanes in use and right of every turning through link, a lane is free unless a through
    // link passes straight at the entry height; then no lane ever is, and the bundle takes that first
    // unused lane and crosses it.
    int unusedLane = 0;
    for (KoLink* link : links) {
        KoRouteChannel& channel = row(link->target()->row()).channel(minCol);
        // Two lanes in use and a through link turning in lane 3 give 4, so lanes 0 to 4 are tried
        // below.
        unusedLane = std::max({unusedLane, channel.laneCount(), channel.throughLane() + 1});
    }
    int lane = -1;
    bool found = false;
    for (int k = 0; k <= unusedLane && !found; ++k) {
        found = true;
        for (KoLink* link : links) {
            if (skipFirst) {
                skipFirst = false;
                continue;
            }
            lane = k;
            // The lane must be free in every target's row at the height where that link enters;
            // one refusal sends the whole bundle on to the next lane.
            if (!row(link->target()->row()).channel(minCol).isFree(k, inputSlot(link))) {
                found = false;
                break;
            }
        }
    }
    if (!found)
        lane = unusedLane;

    KoLink* first = links.front();
    KoLink* last = links.back();
    // Only the first link reserves the stretch from the source to the lane, as the others branch
    // off the vertical line.
    reserveThrough(first, minCol, lane);
    // The lane is still -1 when the only link was skipped as level with its source. It runs
    // straight through, with no vertical line or entry to reserve.
    if (lane < 0)
        return;

    int fromRow = first->target()->row();
    int fromSlot = inputSlot(first);
    int toRow = last->target()->row();
    int toSlot = inputSlot(last);
    // The vertical line must also reach the height where the links leave the source. With the
    // source in row 1 and targets in rows 2 and 4, it starts in row 1 at the output slot and ends
    // in row 4.
    if (fromRow > node->row()) {
        fromRow = node->row();
        fromSlot = outputSlot(first);
    } else if (fromRow == node->row()) {
        fromSlot = std::min(fromSlot, outputSlot(first));
    }
    reserveVertical(first, minCol, lane, fromRow, fromSlot, toRow, toSlot);

    // Each link also takes its entry height in the channels from the lane to its target, so that
    // bundles routed later find it occupied.
    for (KoLink* link : node->outputs())
        reserveEntry(link, minCol);
}

// Marks the channels a link crosses in its source's row, with lane -1 where it doesn't turn. From
// column 0 to a turn in lane 1 of channel 2, channels 0 and 1 get -1 and channel 2 gets 1. A
// negative column means no turn at all, up to the target.
void KoGrid::reserveThrough(KoLink* link, int column, int lane) {
    KoGridRow& sourceRow = row(link->source()->row());
    int from = link->source()->column();
    if (column < 0) {
        for (int j = from; j < link->target()->column(); ++j)
            sourceRow.channel(j).setThrough(link, -1);
        return;
    }
    for (int j = from; j < column; ++j)
        sourceRow.channel(j).setThrough(link, -1);
    sourceRow.channel(column).setThrough(link, lane);
}

void KoGrid::reserveVertical(KoLink* link, int column, int lane, int fromRow, int fromSlot, int toRow,
                             int toSlot) {
    // A slot of -1 stands for a side where the line runs on into the next row, so rows between the
    // first and the last have -1 on both sides.
    if (fromRow == toRow) {
        row(fromRow).channel(column).markLane(link, lane, fromSlot, toSlot);
    } else {
        row(fromRow).channel(column).markLane(link, lane, fromSlot, -1);
        for (int r = fromRow + 1; r < toRow; ++r)
            row(r).channel(column).markLane(link, lane, -1, -1);
        row(toRow).channel(column).markLane(link, lane, -1, toSlot);
    }
    // Only the bundle's first link carries the route; drawNodeLinks meets it first, as it uses the
    // same sorting, and keeps its lane for the rest.
    link->setRoute(column, lane);
}

void KoGrid::reserveEntry(KoLink* link, int column) {
    KoGridRow& targetRow = row(link->target()->row());
    int slot = inputSlot(link);
    for (int j = column; j < link->target()->column(); ++j)
        targetRow.channel(j).markSlot(link, slot);
}

// Converts cells to pixels. An empty cell still advances x by its column's width, which keeps the
// columns aligned, and neither the last box of a row nor the last row is followed by a gap.
void KoGrid::computeCoordinates() {
    int y = 0;
    int maxX = 0;
    for (int r = 0; r < rowCount(); ++r) {
        const KoGridRow& current = rowAt(r);
        int x = 0;
        for (int j = 0; j < current.nodeCount(); ++j) {
            if (KoObject* node = current.nodeAt(j))
                node->setPosition(x * cellWidth + leftMargin_, y * cellHeight + topMargin);
            x += columnWidth(j);
            if (j != current.nodeCount() - 1)
                x += channelWidth(j);
        }
        maxX = std::max(maxX, x);
        y += rowHeight(r);
        if (r != rowCount() - 1)
            y += rowGap(r);
    }
    width_ = maxX * cellWidth + leftMargin_ + frameX;
    height_ = y * cellHeight + topMargin + frameY + 2 * cellHeight;
}

namespace {

int commentLines(const KoObject* node) {
    return static_cast<int>(static_cast<const KoComment*>(node)->lines().size());
}

bool isComment(const KoObject* node) {
    return isKind<KoComment>(node);
}

} // namespace

// Restacks the rows in pixels, since comments are spaced by text lines rather than cells. Boxes of
// one row are placed against the same previous box and the same lowest bottom, and the first row
// stays where it is.
void KoGrid::adjustRows() {
    KoObject* previous = nullptr;
    int lowestBottom = 0;
    for (int r = 0; r < rowCount(); ++r) {
        const KoGridRow& current = rowAt(r);
        for (int j = 0; j < current.nodeCount(); ++j) {
            KoObject* node = current.nodeAt(j);
            if (!node)
                continue;
            int y0 = node->y();
            if (previous) {
                node->setY(lowestBottom + frameY);
                if (isComment(node)) {
                    if (isComment(previous)) {
                        auto* comment = static_cast<KoComment*>(node);
                        auto* before = static_cast<KoComment*>(previous);
                        // After a comment of 2 lines at y, the next one goes 2 line heights below
                        // y if it follows directly, otherwise 3.
                        int y = previous->y() + commentLineHeight * commentLines(previous);
                        bool followsDirectly = comment->startsLine() == before->startsLine() &&
                                               comment->lineNumber() == before->lineNumber() + 1;
                        if (!followsDirectly)
                            y += commentLineHeight;
                        node->setY(y);
                    } else {
                        node->setY(node->y() + commentLineHeight);
                    }
                } else if (isComment(previous)) {
                    node->setY(previous->y() + commentLineHeight * commentLines(previous));
                }
                // The extra space belongs to a comment's flag; between two statement rows there is none.
                bool afterFlaggedComment =
                    isComment(previous) && static_cast<KoComment*>(previous)->startsLine() == 2;
                bool flaggedCommentAfterStatement = !isComment(previous) && isComment(node) &&
                                                    static_cast<KoComment*>(node)->startsLine() != 2;
                // This comes on top of the spacing above: an unflagged comment after a statement
                // ends up 1 + 2 = 3 line heights below the usual gap.
                if (afterFlaggedComment || flaggedCommentAfterStatement)
                    node->setY(node->y() + 2 * commentLineHeight);
            }
            // The height computed from cells no longer holds once rows move, so it is built up
            // again from the bottoms. The width stays and is only raised by long comments.
            if (r == 0 && j == 0)
                height_ = 0;
            int right = 0;
            int bottom = 0;
            if (isComment(node)) {
                size_t longest = 0;
                for (const std::string& line : static_cast<KoComment*>(node)->lines())
                    longest = std::max(longest, line.size());
                right = commentCharWidth * static_cast<int>(longest) + commentPadding + leftMargin_ + frameX;
                bottom = node->y() + commentLineHeight * commentLines(node) + topMargin + frameY;
            } else {
                bottom = node->y() + node->pixelHeight() + topMargin + frameY;
            }
            width_ = std::max(width_, right);
            height_ = std::max(height_, bottom);
            // Links are drawn from cell positions, so without this shift they would miss the moved
            // boxes.
            node->setOffset(0, node->y() - y0);
            if (j == current.nodeCount() - 1)
                previous = node;
        }
        // Done once the whole row is placed, so that the next row clears its tallest box and
        // neighbours don't push each other down.
        for (int j = 0; j < current.nodeCount(); ++j)
            if (KoObject* node = current.nodeAt(j))
                lowestBottom = std::max(lowestBottom, node->y() + node->pixelHeight());
    }
}

SvgWriter& KoGrid::drawLinks(SvgWriter& os) {
    for (int r = 0; r < rowCount(); ++r)
        for (int j = 0; j < rowAt(r).nodeCount(); ++j)
            if (KoObject* node = rowAt(r).nodeAt(j))
                drawNodeLinks(os, node);
    return os;
}

// Draws the links of a box as one tree: the first runs from the source, and each later one
// continues the shared vertical line from the lowest point reached and turns off to its target.
SvgWriter& KoGrid::drawNodeLinks(SvgWriter& os, KoObject* node) {
    node = linkOwner(node);
    std::vector<KoLink*> links = sortedOutputs(node);
    int laneX = -1;
    int jointY = -1;
    KoLink* previous = nullptr;
    for (KoLink* link : links) {
        KoObject* target = link->target();
        // Lanes lie a sixth of a cell apart, starting a sixth past the column's edge: lane 2 is at
        // 3/6, half a cell in.
        if (laneX < 0 && link->routeColumn() >= 0)
            laneX = static_cast<int>(
                (laneEdge(link->routeColumn()) + (link->routeLane() + 1) / 6.0) * cellWidth + leftMargin_);
        int srcY =
            static_cast<int>((yOffset(node->row()) + (outputSlot(link) + 2) / 6.0) * cellHeight + topMargin);
        int dstY =
            static_cast<int>((yOffset(target->row()) + (inputSlot(link) + 2) / 6.0) * cellHeight + topMargin);
        int dstX = static_cast<int>((xOffset(target->column()) + 1 / 6.0) * cellWidth + leftMargin_);
        os << "<g id=\"";
        LinkDrawing::writeId(os, *link, previous) << "\">\n";
        dstY += target->offsetY();
        // For an assignment the shift comes from the box the link leads to, not from the
        // assignment; other sources use their own.
        srcY += isKind<KoAssignment>(node) ? target->offsetY() : node->offsetY();
        if (!previous) {
            int srcX = static_cast<int>(
                (xOffset(node->column()) + (6 * node->widthCells() - 1) / 6.0) * cellWidth + leftMargin_);
            if (srcY == dstY) {
                LinkDrawing::drawSegment(os, srcX, srcY, dstX, dstY);
            } else {
                // Only a routed link leaves its source off level; a lane is always set for it.
                int x = laneX >= 0 ? laneX : (srcX + dstX) / 2;
                LinkDrawing::drawSegment(os, srcX, srcY, x, srcY);
                LinkDrawing::drawSegment(os, x, srcY, x, dstY);
                LinkDrawing::drawSegment(os, x, dstY, dstX, dstY);
            }
        } else {
            os << "<g>\n";
            LinkDrawing::drawSegment(os, laneX, jointY, laneX, dstY);
            os << "<circle cx=\"" << laneX << "\" cy=\"" << jointY
               << "\" r=\"2\" style=\"fill:rgb(0,0,0);stroke:rgb(0,0,0);stroke-width:1\"/>\n";
            os << "</g>\n";
            LinkDrawing::drawSegment(os, laneX, dstY, dstX, dstY);
        }
        LinkDrawing::drawArrow(os, dstX, dstY, dstX - 6, dstY - 3, dstX - 6, dstY + 3);
        // With a source at 45 and a target at 75 the joint is 75, so a next target at 105 adds the
        // piece from 75 to 105 and a dot at 75.
        jointY = std::max({jointY, srcY, dstY});
        os << "</g>\n";
        previous = link;
    }
    return os;
}
