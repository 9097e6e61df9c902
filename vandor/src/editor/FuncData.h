// The simulation marks of one drawing file: input-data marks, monitor marks and the wires between them,
// kept while another drawing is open so that the marks can be rebuilt when the file is opened again.
#pragma once

#include "mfc/CString.h"

#include <string_view>
#include <vector>

class FuncData {
public:
    struct Mark {
        int x = 0;
        int y = 0;
    };
    struct Wire {
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        int dataMark = -1;    // index into the data marks, -1 when the wire has none
        int monitorMark = -1; // index into the monitor marks, -1 when the wire has none
    };

    explicit FuncData(std::string_view name) : name(name) {}

    void AddDataMark(int x, int y) { dataMarks.push_back({x, y}); }
    void AddMonitorMark(int x, int y) { monitorMarks.push_back({x, y}); }
    void AddWire(int x1, int y1, int x2, int y2, int dataMark, int monitorMark) {
        wires.push_back({x1, y1, x2, y2, dataMark, monitorMark});
    }

    int GetDataMarkCount() const { return int(dataMarks.size()); }
    int GetMonitorMarkCount() const { return int(monitorMarks.size()); }
    int GetWireCount() const { return int(wires.size()); }

    // False (and the outputs untouched) for an index outside the list.
    bool GetDataMark(int index, int& x, int& y) const;
    bool GetMonitorMark(int index, int& x, int& y) const;
    bool GetWire(int index, int& x1, int& y1, int& x2, int& y2, int& dataMark, int& monitorMark) const;

    CString name; // the drawing file's path
    std::vector<Mark> dataMarks;
    std::vector<Mark> monitorMarks;
    std::vector<Wire> wires;
};
