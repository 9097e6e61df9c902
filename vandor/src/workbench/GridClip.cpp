/*
 * Converts between clipboard text and rows of cells, and works out which grid cells a paste
 * covers. The three functions share no state; the caller passes the parsed block's size to
 * pasteRange.
 */
#include "workbench/GridClip.h"

#include <algorithm>

CellBlock parseClip(std::string_view text) {
    // Starts with one empty cell, so empty text gives a 1 x 1 block. Rows may differ in length:
    // "a\tb\r\nc\r\n" gives {a, b} and {c}.
    CellBlock rows(1, std::vector<std::string>(1));
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            if (i + 1 < text.size())
                rows.emplace_back(1);
        } else if (c == '\t') {
            rows.back().emplace_back();
        } else {
            rows.back().back() += c;
        }
    }
    return rows;
}

std::string makeClip(const CellBlock& cells) {
    std::string text;
    for (size_t r = 0; r < cells.size(); ++r) {
        if (r)
            text += '\r';
        for (size_t c = 0; c < cells[r].size(); ++c) {
            if (c)
                text += '\t';
            text += cells[r][c];
        }
    }
    return text;
}

CellRange pasteRange(CellRange selection, int blockRows, int blockCols, int rows, int cols, bool& repeat) {
    // A selection may come with its corners reversed; the sizes below need them in order.
    CellRange s = selection;
    if (s.top > s.bottom)
        std::swap(s.top, s.bottom);
    if (s.left > s.right)
        std::swap(s.left, s.right);
    repeat = false;
    auto fromCorner = [&](int height) {
        CellRange r{s.top, s.left, std::min(s.top + height - 1, rows - 1),
                    std::min(s.left + blockCols - 1, cols - 1)};
        return r;
    };
    const int selectedRows = s.bottom - s.top + 1;
    const int selectedCols = s.right - s.left + 1;
    if (blockRows > 0 && selectedRows > blockRows) {
        repeat = true;
        // Whole division drops the remainder: 7 selected rows and a block of 3 give 6 rows. The
        // width comes from the block, not the selection.
        return fromCorner(selectedRows / blockRows * blockRows);
    }
    if ((selectedRows > 1 && selectedCols > 1) || (selectedRows >= blockRows && selectedCols >= blockCols))
        return s;
    return fromCorner(blockRows);
}
