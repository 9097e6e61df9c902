// Copy and paste of a grid's cells as plain text: tabs between columns, line ends between rows.
#pragma once

#include <string>
#include <string_view>
#include <vector>

using CellBlock = std::vector<std::vector<std::string>>;

// Rows and columns of a clipboard text: CR LF, CR and LF end a row; a final line end adds no row.
CellBlock parseClip(std::string_view text);
// Rows joined with CR, cells with tabs.
std::string makeClip(const CellBlock& cells);

struct CellRange {
    int top = 0, left = 0, bottom = 0, right = 0; // inclusive
};

// Where a paste of a block of `blockRows` x `blockCols` goes for the selection: a selection taller than
// the block takes the block repeated as many whole times as fit; a selection of more than one row and
// column, or one covering the block, takes the text as it is; otherwise the block from the selection's
// corner. Clipped to the grid of `rows` x `cols`.
CellRange pasteRange(CellRange selection, int blockRows, int blockCols, int rows, int cols, bool& repeat);
