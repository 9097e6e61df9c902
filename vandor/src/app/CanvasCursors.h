// The canvas view's own cursors, drawn at first use: the select pointer, the move cross, the right-drag
// pointer, and a crosshair with the tool's picture for each creation tool.
#pragma once

#include <QCursor>

// The cursor of a cursor number: 105 select, 136 move, 155 rotate, 157 right drag, 141-160 the creation
// tools; the standard arrow for any other number.
QCursor CanvasCursors_cursor(int number);

// The cursor number of a tool mode; 0 where the mode uses the standard arrow.
int CanvasCursors_forToolMode(int mode);
