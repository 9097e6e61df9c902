// The grid of one block diagram. Nodes are placed into cells while the block lays itself out; then the
// grid adds routing channels, routes the connections, computes pixel positions, moves rows apart so that
// comments and tall boxes do not overlap, and finally draws the connections.
#pragma once

#include "diagram/DiagramGeometry.h"
#include "diagram/KoGridRow.h"

#include <optional>
#include <vector>

class KoLink;
class SvgWriter;
class KoObject;

class KoGrid {
public:
    // Column 0 starts `leftMargin` pixels from the left edge of the canvas.
    explicit KoGrid(int leftMargin = DiagramGeometry::flowchartLeftMargin) : leftMargin_(leftMargin) {}

    int rowCount() const { return static_cast<int>(rows_.size()); }
    // Row i, appending empty rows as needed. The row may be changed through the reference, so the grid
    // measures itself again when next asked; the reference holds until the grid appends rows.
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
    SvgWriter& drawLinks(SvgWriter& os);

    // Canvas size in pixels, set by computeCoordinates and adjustRows.
    int width() const { return width_; }
    int height() const { return height_; }

    // Entry heights within a row, in sixths of a cell: a link leaves the middle of its source and enters
    // its target by port.
    static int outputSlot(const KoLink* link);
    static int inputSlot(const KoLink* link);

private:
    int leftMargin_;
    // Widths and offsets of the complete grid, so that placing every link does not add up every column
    // and row again. Measured on first use after the last change.
    struct Measures {
        std::vector<int> columnWidths;  // by column, up to the widest row or the most channels
        std::vector<int> channelWidths; // by column, as long as columnWidths
        std::vector<int> columnLefts;   // left edge of column j, one more entry than columnWidths
        std::vector<int> rowTops;       // top of row r, one more entry than there are rows
    };
    const Measures& measures() const;
    const KoGridRow& rowAt(int i) const { return rows_[static_cast<size_t>(i)]; }

    void routeNode(KoObject* node);
    void reserveThrough(KoLink* link, int column, int lane);
    void reserveVertical(KoLink* link, int column, int lane, int fromRow, int fromSlot, int toRow,
                         int toSlot);
    void reserveEntry(KoLink* link, int column);
    SvgWriter& drawNodeLinks(SvgWriter& os, KoObject* node);
    // The node whose connections are routed and drawn for `node`: an assigned variable without links of
    // its own stands for its assignment.
    static KoObject* linkOwner(KoObject* node);
    static std::vector<KoLink*> sortedOutputs(const KoObject* node);

    std::vector<KoGridRow> rows_;
    mutable std::optional<Measures> measures_;
    int width_ = 0;
    int height_ = 0;
};
