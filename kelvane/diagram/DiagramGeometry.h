// Sizes and margins shared by every block diagram. Cells are 45 x 32 pixels; the left margin (the x of
// column 0) depends on the display format: three cells for flowcharts, one for the Simulink format.
#pragma once

namespace DiagramGeometry {

constexpr int cellWidth = 45;
constexpr int cellHeight = 32;
// The cell of the START and STOP boxes; frameX is also the canvas's right margin.
constexpr int frameX = 45;
constexpr int frameY = 32;
constexpr int topMargin = 96;
constexpr int commentCharWidth = 10;
constexpr int commentLineHeight = 13;
constexpr int commentPadding = 3;

constexpr int flowchartLeftMargin = 3 * cellWidth;
constexpr int simulinkLeftMargin = cellWidth;

} // namespace DiagramGeometry
