// A bare diagram node for grid and link tests: its name, size and cell are set directly.
#pragma once

#include "diagram/KoGrid.h"
#include "model/KoObject.h"

class TestNode : public KoObject {
public:
    explicit TestNode(const char* name = "", int widthCells = 1, int heightCells = 1) {
        if (*name)
            name_ = name;
        widthCells_ = widthCells;
        heightCells_ = heightCells;
        computeSize();
    }

    // Puts the node into a cell of the grid.
    TestNode* at(KoGrid& grid, int row, int column) {
        setCell(row, column);
        grid.place(this);
        return this;
    }

    void setLabel(int length, int parts = 1, int first = 0, int second = 0) {
        labelLen_ = length;
        labelParts_ = parts;
        firstPartLen_ = first;
        secondPartLen_ = second;
    }
    void resize() {
        widthCells_ = 0;
        heightCells_ = 0;
        computeSize();
    }
};

// Links `from` to `to` as a node's layout does; the link takes its number from the context.
inline void link(DrawingContext& context, KoObject* from, KoObject* to) {
    to->connect(context, from, to);
}
