// What a block does besides computing its value: the stores it writes and the functions it calls, itself or
// through the blocks of a subsystem the converter made of it (an operand's arithmetic, a condition).
#pragma once

#include <string>
#include <vector>

class Conversion;
struct Element;

// Whether the block, or a block inside a subsystem the converter made of it, writes a data store; a call's
// writes are its callee's, which the block does not show.
bool writesStore(Conversion& model, const Element& e);

// Appends the functions called by the block, or inside a subsystem the converter made of it.
void collectCallees(Conversion& model, const Element& e, std::vector<std::string>& callees);
