// The result graph's geometry as pure functions: value to pixel, the axis step and its ticks, the labels.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace GraphScale {

// At most this many ticks on one axis: a range far wider than its step takes a coarser step instead of
// millions of grid lines.
inline constexpr int maxTicks = 200;

// The plot area is the middle 80 % of the control: ((v - min) / (max - min) * 16 + 2) * size * 0.05, cut
// toward zero. Nothing for an empty or non-finite range. Far-off values are clamped, so the pixel always
// fits an int.
std::optional<int> toPixelX(double v, double xMin, double xMax, int width);
// The y axis grows upwards: max is at the top.
std::optional<int> toPixelY(double v, double yMin, double yMax, int height);

// The step for a range of magnitude m: 10 to the power floor(log10(trunc(m) * 0.5)). Nothing when the
// integer part of m is below 1 or m is not finite.
std::optional<double> axisStep(double magnitude);

// Magnitudes of the two axes: the vertical one counts a negative minimum not at all.
double verticalMagnitude(double yMin, double yMax);
double horizontalMagnitude(double xMin, double xMax);

// min + k * step for k = 0, 1, ... while not above max. The step is widened by tens while the ticks would
// be more than maxTicks. Empty for a non-finite range or step, or max below min.
struct Ticks {
    double step = 0.0;
    std::vector<double> values;
};
Ticks ticks(double min, double max, double step);

// Labels of numbers below this size (in magnitude) are written without an exponent.
inline constexpr double plainLabelLimit = 1e7;

// A number as the labels show it: "%.5g", but without an exponent below plainLabelLimit, rounded to a
// whole number from 100000 on ("100000", "1234568").
std::string label(double value);

} // namespace GraphScale
