// The small pictures of the tools, drawn rather than loaded: on the tool bar buttons and beside the
// crosshair of the creation cursors.
#pragma once

#include "app/AppCommand.h"

class QColor;
class QPainter;

// Draws the picture of a tool or zoom command in a 16 x 15 box at the painter's origin; a plain box for a
// command without a picture of its own.
void ToolGlyphs_draw(QPainter& painter, AppCommand command, const QColor& ink);
