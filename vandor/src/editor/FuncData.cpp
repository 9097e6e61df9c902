/*
 * Gives read access by index to the marks and wires of one drawing, checking the index before any
 * output is written.
 */
#include "editor/FuncData.h"

namespace {

bool getMark(const std::vector<FuncData::Mark>& marks, int index, int& x, int& y) {
    if (index < 0 || size_t(index) >= marks.size())
        return false;
    x = marks[size_t(index)].x;
    y = marks[size_t(index)].y;
    return true;
}

} // namespace

bool FuncData::GetDataMark(int index, int& x, int& y) const {
    return getMark(dataMarks, index, x, y);
}

bool FuncData::GetMonitorMark(int index, int& x, int& y) const {
    return getMark(monitorMarks, index, x, y);
}

// The two mark indexes are handed out as stored, so a caller must expect -1 before passing them to
// GetDataMark or GetMonitorMark.
bool FuncData::GetWire(int index, int& x1, int& y1, int& x2, int& y2, int& dataMark, int& monitorMark) const {
    if (index < 0 || size_t(index) >= wires.size())
        return false;
    const Wire& wire = wires[size_t(index)];
    x1 = wire.x1;
    y1 = wire.y1;
    x2 = wire.x2;
    y2 = wire.y2;
    dataMark = wire.dataMark;
    monitorMark = wire.monitorMark;
    return true;
}
