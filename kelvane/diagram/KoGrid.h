// The grid of one block diagram. Nodes are placed into cells while the block lays itself out; then the
// grid adds routing channels, routes the connections, computes pixel positions, moves rows apart so that
// comments and tall boxes do not overlap, and finally draws the connections.
#pragma once

#include "diagram/KoGridRow.h"

#include <memory>
#include <ostream>
#include <vector>

class KoLink;
class KoObject;

class KoGrid {
public:
    int rowCount() const { return static_cast<int>(rows_.size()); }
    // Row i, appending empty rows as needed.
    KoGridRow& row(int i);
    // Puts the node into the cell of its row and column; an earlier occupant is replaced.
    void place(KoObject* node);
    // Whether the node stands in the cell of its own row and column.
    bool holds(const KoObject* node) const;

    int maxColumns() const;
    int rowHeight(int r) const;
    int rowGap(int) const { return 1; }
    int columnWidth(int j) const;
    int channelWidth(int j) const;
    // Left edge of column j, in cells.
    int xOffset(int j) const;
    // Left edge of the channel after column j, in cells.
    int laneEdge(int j) const;
    // Top of row r, in cells.
    int yOffset(int r) const;

    // The steps after placement, run once each and in this order.
    void addChannels();
    void routeAll();
    void computeCoordinates();
    void adjustRows();
    std::ostream& drawLinks(std::ostream& os);

    // Canvas size in pixels, set by computeCoordinates and adjustRows.
    int width() const { return width_; }
    int height() const { return height_; }

    // Entry heights within a row, in sixths of a cell: a link leaves the middle of its source and enters
    // its target by port.
    static int outputSlot(const KoLink* link);
    static int inputSlot(const KoLink* link);

private:
    void routeNode(KoObject* node);
    void reserveThrough(KoLink* link, int column, int lane);
    void reserveVertical(KoLink* link, int column, int lane, int fromRow, int fromSlot, int toRow,
                         int toSlot);
    void reserveEntry(KoLink* link, int column, int lane);
    std::ostream& drawNodeLinks(std::ostream& os, KoObject* node);
    // The node whose connections are routed and drawn for `node`: an assigned variable without links of
    // its own stands for its assignment.
    static KoObject* linkOwner(KoObject* node);
    static std::vector<KoLink*> sortedOutputs(const KoObject* node);

    std::vector<std::unique_ptr<KoGridRow>> rows_;
    int width_ = 0;
    int height_ = 0;
};
