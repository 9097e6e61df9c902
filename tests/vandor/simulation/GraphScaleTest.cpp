// The result graph's axes, ticks and labels.
#include "simulation/GraphScale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace GraphScale;

namespace {
const double inf = std::numeric_limits<double>::infinity();
const double notANumber = std::numeric_limits<double>::quiet_NaN();
} // namespace

TEST(GraphScale, ValuesMapToTheMiddleEightyPercent) {
    struct Case {
        double v, min, max;
        int size;
        std::optional<int> x, y;
    } cases[] = {
        {0, 0, 100, 200, 20, 180},             // the minimum: left edge, bottom edge of the plot area
        {100, 0, 100, 200, 180, 20},           // the maximum: right edge, top edge
        {50, 0, 100, 200, 100, 100},           // the middle
        {150, 0, 100, 200, 260, -60},          // beyond the range: beyond the plot area
        {33, 0, 100, 101, 36, 64},             // 36.76 and 64.24: cut toward zero
        {1, 5, 5, 200, {}, {}},                // an empty range has no mapping
        {1, 0, inf, 200, {}, {}},              // nor has an infinite one
        {notANumber, 0, 10, 200, {}, {}},      // a value that is no number has no pixel
        {1e300, 0, 1, 200, 1000000, -1000000}, // far-off values are clamped
    };
    for (const Case& c : cases) {
        EXPECT_EQ(toPixelX(c.v, c.min, c.max, c.size), c.x) << c.v << " in " << c.min << ".." << c.max;
        EXPECT_EQ(toPixelY(c.v, c.min, c.max, c.size), c.y) << c.v << " in " << c.min << ".." << c.max;
    }
}

TEST(GraphScale, AxisStepFromTheRangesMagnitude) {
    struct Case {
        double magnitude;
        std::optional<double> step;
    } cases[] = {
        {100, 10},     {10, 1},   {1, 0.1}, {2, 1},    {19.9, 1},        {20, 10},
        {10000, 1000}, {0.5, {}}, {0, {}},  {inf, {}}, {notANumber, {}}, {-5, {}},
    };
    for (const Case& c : cases) {
        std::optional<double> step = axisStep(c.magnitude);
        ASSERT_EQ(step.has_value(), c.step.has_value()) << c.magnitude;
        if (step) {
            EXPECT_NEAR(*step, *c.step, 1e-12) << c.magnitude;
        }
    }
    EXPECT_EQ(verticalMagnitude(-50, 10), 10);   // a negative minimum does not count
    EXPECT_EQ(verticalMagnitude(200, 100), 200); // a positive one does
    EXPECT_EQ(verticalMagnitude(0, -30), 30);
    EXPECT_EQ(horizontalMagnitude(-300, 100), 300);
}

TEST(GraphScale, TicksAndLabelsOfTheUsualRanges) {
    // yMin 0, yMax 100: eleven labels 0 to 100.
    Ticks vertical = ticks(0, 100, *axisStep(verticalMagnitude(0, 100)));
    ASSERT_EQ(vertical.values.size(), 11u);
    EXPECT_EQ(label(vertical.values.front()), "0");
    EXPECT_EQ(label(vertical.values.back()), "100");

    // yMin -50, yMax 10: step 1, 61 labels from -50 to 10.
    Ticks negative = ticks(-50, 10, *axisStep(verticalMagnitude(-50, 10)));
    EXPECT_EQ(negative.step, 1);
    ASSERT_EQ(negative.values.size(), 61u);
    EXPECT_EQ(label(negative.values.front()), "-50");
    EXPECT_EQ(label(negative.values.back()), "10");

    // start 0, end 10000, interval 100: x 0..100, step 10, times 0, 1000, ... 10000.
    Ticks horizontal = ticks(0, 100, *axisStep(horizontalMagnitude(0, 100)));
    ASSERT_EQ(horizontal.values.size(), 11u);
    std::vector<std::string> times;
    for (size_t k = 0; k < horizontal.values.size(); ++k)
        times.push_back(label(double(k) * 100 * horizontal.step + 0));
    EXPECT_EQ(times.front(), "0");
    EXPECT_EQ(times[1], "1000");
    EXPECT_EQ(times.back(), "10000");

    EXPECT_EQ(label(123456789), "1.2346e+08");
    EXPECT_EQ(label(0.5), "0.5");
}

TEST(GraphScale, LabelsWriteNumbersOfUpToSevenDigitsWithoutExponent) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {99999, "99999"},
        {12345.6, "12346"},
        {100000, "100000"},
        {-100000, "-100000"},
        {123456, "123456"},
        {1234567.8, "1234568"},
        {9999999, "9999999"},
        {1e7, "1e+07"},
        {-2.5e9, "-2.5e+09"},
        {0.0001, "0.0001"},
        {0.00001, "1e-05"},
        {inf, "inf"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(label(c.value), c.text) << c.value;
}

TEST(GraphScale, DegenerateRangesGiveFewOrNoTicks) {
    struct Case {
        double min, max, step;
        size_t count;
    } cases[] = {
        {5, 5, 1, 1},                              // an empty range: one tick
        {10, 0, 1, 0},                             // max below min
        {0, inf, 1, 0},                            // not finite
        {notANumber, 10, 1, 0}, {0, 10, 0, 0},     // no step
        {0, 10, notANumber, 0}, {-1e9, 1, 1, 101}, // a huge range widens the step instead of a billion ticks
        {0, 1e6, 1, 101},
    };
    for (const Case& c : cases) {
        Ticks t = ticks(c.min, c.max, c.step);
        EXPECT_EQ(t.values.size(), c.count) << c.min << ".." << c.max << " by " << c.step;
        EXPECT_LE(t.values.size(), size_t(maxTicks) + 1);
    }
}
