// Blocks and grids take the left margin of the display format when they are made and laid out; a run
// sets it once from its options. A test that draws in the Simulink format holds one of these meanwhile.
#pragma once

#include "diagram/DiagramGeometry.h"

class SimulinkMargin {
public:
    SimulinkMargin() { DiagramGeometry::setLeftMargin(DiagramGeometry::simulinkLeftMargin); }
    ~SimulinkMargin() { DiagramGeometry::setLeftMargin(DiagramGeometry::flowchartLeftMargin); }
    SimulinkMargin(const SimulinkMargin&) = delete;
    SimulinkMargin& operator=(const SimulinkMargin&) = delete;
};
