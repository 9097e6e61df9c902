// A bare diagram node for grid and link tests: its name, size and cell are set directly.
#pragma once

#include "TestProgram.h"
#include "diagram/DrawingContext.h"
#include "diagram/KoGrid.h"
#include "diagram/NodeBox.h"
#include "model/KoObject.h"

class TestNode : public KoObject {
public:
    explicit TestNode(const char* name = "", int widthCells = 1, int heightCells = 1)
        : KoObject(testProgram()) {
        if (*name)
            box().name = name;
        setCellSize(widthCells, heightCells);
        NodeBox::computeSize(*this);
    }

    // Puts the node into a cell of the grid.
    TestNode* at(KoGrid& grid, int row, int column) {
        setCell(row, column);
        grid.place(this);
        return this;
    }

    void setLabel(int length, int parts = 1, int first = 0, int second = 0) {
        box().labelLen = length;
        box().labelParts = parts;
        box().firstPartLen = first;
        box().secondPartLen = second;
    }
    void resize() {
        setCellSize(0, 0);
        NodeBox::computeSize(*this);
    }
};

// Links `from` to `to` as a node's layout does; the link takes its number from the context.
inline void link(DrawingContext& context, KoObject* from, KoObject* to) {
    NodeBox::connect(context, from, to);
}
