// Turns a closed node group (an expression or statement box) into one Simulink block, plus the argument
// blocks and lines of a function call; a comment box becomes annotations.
#pragma once

class Conversion;

void buildBlockGroup(Conversion& model);
