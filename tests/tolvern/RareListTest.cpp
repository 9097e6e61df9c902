/*
 * Checks the list type behind a line's points and segments, which exists only while it holds
 * something. The first test uses an empty list in many ways and expects that none of them creates
 * it; the second fills, copies, moves and empties lists, expecting copies to be independent and
 * emptied lists to be gone.
 */
#include "conversion/Element.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

TEST(RareList, ALineWithoutPointsHoldsNoListWhateverReadsOrWalksIt) {
    Element e;
    e.kind = LINE;
    LinePart& line = *e.line;
    EXPECT_TRUE(line.points.empty());
    EXPECT_EQ(line.points.size(), 0u);
    size_t walked = 0;
    for (Point& p : line.points) {
        p.x = 1;
        ++walked;
    }
    // Seen as a plain vector, the missing list must still read as an empty one. Its empty range is
    // then assigned back, which must not create a list either.
    const std::vector<Point>& asVector = line.points;
    EXPECT_TRUE(asVector.empty());
    line.points.erase(line.points.begin(), line.points.end());
    line.points.assign(asVector.begin(), asVector.end());
    line.points.resize(0);
    line.segments.clear();
    EXPECT_EQ(walked, 0u);
    EXPECT_FALSE(line.points.present());
    EXPECT_FALSE(line.segments.present());
}

TEST(RareList, WritesMakeTheListAndCopiesHoldTheirOwn) {
    LinePart line;
    const std::vector<Point> more = {{3, 4}, {5, 6}};
    line.points.insert(line.points.end(), more.begin(), more.end());
    // Puts {3, 4} in front of {3, 4}, {5, 6}, so the first two points are equal and the last still
    // has y 6.
    line.points.insert(line.points.begin(), more.begin(), more.begin() + 1);
    ASSERT_EQ(line.points.size(), 3u);
    EXPECT_EQ(line.points.front().x, 3);
    EXPECT_EQ(line.points[1].x, 3);
    EXPECT_EQ(line.points.back().y, 6);

    LinePart copy = line;
    copy.points.back().y = 60;
    copy.points.push_back({7, 8});
    EXPECT_EQ(line.points.size(), 3u);
    EXPECT_EQ(line.points.back().y, 6);
    EXPECT_EQ(copy.points.size(), 4u);

    LinePart moved = std::move(copy);
    EXPECT_EQ(moved.points.size(), 4u);

    // Emptied, the list lets go of its memory: the drawn pieces of every line go once the diagrams are read.
    line.segments = {{1, 2, 3, 4}};
    EXPECT_TRUE(line.segments.present());
    line.segments.clear();
    EXPECT_FALSE(line.segments.present());
    line.points = std::vector<Point>();
    EXPECT_FALSE(line.points.present());
}

} // namespace
