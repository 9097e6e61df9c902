// Turns a closed link group (a routed connection) into one Simulink line between the blocks already built
// from the same diagram, or into a branch of the connection it leaves.
#pragma once

class Conversion;

void buildLineGroup(Conversion& model);

// Lets go of the drawn pieces of every line, which only place the branches of the diagram being read: the
// model is written from the lines' points.
void releaseDrawnSegments(Conversion& model);
