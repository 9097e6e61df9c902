// The drawing-only rewriting of a function body, done right before the body is laid out: the values of
// initialiser lists are spelled out as the diagram shows them, chains of +
// and - become sum forms, chains of * and / product forms, repeated reads of one variable get one
// representative whose box they are drawn from, and if/else-if chains are grouped. The optimised C
// source is written before this and never sees these rewritings.
#pragma once

class DrawingContext;
class KoBlock;

void prepareBodyForDrawing(KoBlock* body, const DrawingContext& context);

// Gives each read reference of the body that is drawn as a box of its own its representative: itself,
// or, with the branch-off-link setting on, an equal read made earlier in the same block. Reads inside a
// function call's arguments or a conditional expression, in loop and if conditions, inside element and
// member accesses and increments, and targets of assignments get none.
void assignReadRepresentatives(KoBlock* body, bool branchOffLink);
