// Turns a closed link group (a routed connection) into one Simulink line between the blocks already built
// from the same diagram, or into a branch of the connection it leaves.
#pragma once

class Conversion;

void buildLineGroup(Conversion& model);
