// The values of the lists in braces that a function body's variables are initialised with, made into what
// the diagram can show, right before the body is laid out (the optimised C source is written before and
// keeps the lists): a scalar's list of one value becomes that value, and a one-dimensional array's list of
// numbers the writes of each of its elements, those the list leaves out written 0. A list of another kind
// stays as it is, and its initialisation shows no values.
#pragma once

class KoBlock;

void spellOutInitializerLists(KoBlock* body);
