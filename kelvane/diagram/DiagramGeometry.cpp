/*
 * Holds one process-wide left margin, 135 pixels until setLeftMargin replaces it.
 */
#include "diagram/DiagramGeometry.h"

namespace DiagramGeometry {

static int currentLeftMargin = flowchartLeftMargin;

int leftMargin() {
    return currentLeftMargin;
}

void setLeftMargin(int pixels) {
    currentLeftMargin = pixels;
}

} // namespace DiagramGeometry
