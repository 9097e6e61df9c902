// How a run's diagrams are drawn and where they go: a value the driver makes from its settings and hands
// to the writers of the optimised sources and the diagrams.
#pragma once

#include "RWCString.h"

struct DiagramOptions {
    // With a model folder the diagrams go to <model folder>/<model name>/SVG, else beside their sources.
    RWCString modelName;
    RWCString modelFolder;
    // Simulink display format: no START and STOP boxes, no flow line, a one-cell left margin.
    bool fSimulink = false;
    // Repeated reads of one variable in a construct are drawn from one box.
    bool branchOffLink = false;
};
