#include "simulation/GraphScale.h"

#include <cmath>
#include <cstdio>

namespace GraphScale {

namespace {

std::optional<int> toPixel(double fraction, int size) {
    if (!std::isfinite(fraction))
        return std::nullopt;
    double pixel = (fraction * 16 + 2) * size * 0.05;
    // Values far outside the range are drawn beyond the plot area; clamp them so the cut stays an int.
    if (pixel > 1e6)
        pixel = 1e6;
    if (pixel < -1e6)
        pixel = -1e6;
    return int(pixel);
}

} // namespace

std::optional<int> toPixelX(double v, double xMin, double xMax, int width) {
    if (!(xMax != xMin) || !std::isfinite(xMax - xMin))
        return std::nullopt;
    return toPixel((v - xMin) / (xMax - xMin), width);
}

std::optional<int> toPixelY(double v, double yMin, double yMax, int height) {
    if (!(yMax != yMin) || !std::isfinite(yMax - yMin))
        return std::nullopt;
    return toPixel((yMax - v) / (yMax - yMin), height);
}

std::optional<double> axisStep(double magnitude) {
    if (!std::isfinite(magnitude))
        return std::nullopt;
    double m = std::trunc(magnitude);
    if (m < 1)
        return std::nullopt;
    int e = int(std::floor(std::log10(m * 0.5)));
    double step = 1.0;
    for (int i = 0; i < e; ++i)
        step *= 10.0;
    for (int i = 0; i > e; --i)
        step *= 0.1;
    return step;
}

double verticalMagnitude(double yMin, double yMax) {
    double m = std::fabs(yMax);
    if (yMin > 0 && yMin > m)
        m = yMin;
    return m;
}

double horizontalMagnitude(double xMin, double xMax) {
    return std::fmax(std::fabs(xMax), std::fabs(xMin));
}

Ticks ticks(double min, double max, double step) {
    Ticks out;
    if (!std::isfinite(min) || !std::isfinite(max) || !std::isfinite(step) || step <= 0 || max < min)
        return out;
    while ((max - min) / step >= maxTicks)
        step *= 10.0;
    out.step = step;
    for (int k = 0;; ++k) {
        double v = min + k * step;
        if (v > max)
            break;
        out.values.push_back(v);
    }
    return out;
}

std::string label(double value) {
    char text[64];
    // Five significant digits would write 100000 as "1e+05"; numbers of six and seven digits are shown
    // whole, since a reader of the axis expects plain times and values there.
    if (std::isfinite(value) && std::fabs(value) >= 1e5 && std::fabs(value) < plainLabelLimit)
        std::snprintf(text, sizeof text, "%.0f", value);
    else
        std::snprintf(text, sizeof text, "%.5g", value);
    return text;
}

} // namespace GraphScale
