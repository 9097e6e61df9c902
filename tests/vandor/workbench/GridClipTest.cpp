#include "workbench/GridClip.h"

#include <gtest/gtest.h>

TEST(GridClip, ParsesTabsAndLineEnds) {
    EXPECT_EQ(parseClip("a\tb\r\nc"), (CellBlock{{"a", "b"}, {"c"}}));
    EXPECT_EQ(parseClip("a\rb\n"), (CellBlock{{"a"}, {"b"}}));
    EXPECT_EQ(parseClip(""), (CellBlock{{""}}));
    EXPECT_EQ(makeClip({{"N", "10"}, {"M", ""}}), "N\t10\rM\t");
}

TEST(GridClip, PasteTargets) {
    struct Case {
        CellRange selection;
        int blockRows, blockCols;
        CellRange target;
        bool repeat;
    } cases[] = {
        // One cell selected: the block from there, clipped to the grid of 5 x 2.
        {{1, 0, 1, 0}, 2, 2, {1, 0, 2, 1}, false},
        {{4, 1, 4, 1}, 3, 2, {4, 1, 4, 1}, false},
        // More rows than the block: whole repetitions.
        {{0, 0, 4, 0}, 2, 1, {0, 0, 3, 0}, true},
        // A rectangle of several rows and columns takes the text as it is.
        {{2, 1, 1, 0}, 2, 2, {1, 0, 2, 1}, false},
    };
    for (const Case& c : cases) {
        bool repeat = false;
        CellRange t = pasteRange(c.selection, c.blockRows, c.blockCols, 5, 2, repeat);
        EXPECT_EQ(t.top, c.target.top);
        EXPECT_EQ(t.left, c.target.left);
        EXPECT_EQ(t.bottom, c.target.bottom);
        EXPECT_EQ(t.right, c.target.right);
        EXPECT_EQ(repeat, c.repeat);
    }
}
