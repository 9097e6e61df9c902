// C's state that outlives a call, kept at the model's root where every call subsystem reaches it.
//
// A static variable of a function keeps one value for the whole program, however many calls of the
// function the model holds: each copy of a called function's diagram would otherwise hold a memory of its
// own. Its memory leaves the function's diagram for the root, under a name made of the function's and the
// variable's (`tick_n`), unique among the model's data stores, and every read and write of it in the
// function's diagrams takes that name.
//
// A variable of the file that a function reads only inside an operand (`if (mode == 1)`) is drawn by no
// node of its own, so nothing would declare its memory: a store that no memory of the function's diagrams
// declares is a variable of the file, and gets its memory at the root. Each variable of the file starts at
// C's initial value where the analyser's hand-off gives it; a function that uses one whose value cannot be
// known is warned about.
#pragma once

class Conversion;

// Runs once the model is complete, before it is written: names the static variables' stores, notes the
// root stores the diagrams' nodes do not call for and the start values of those they call for, and warns
// about the unknown initial values.
void gatherRootStores(Conversion& model);
