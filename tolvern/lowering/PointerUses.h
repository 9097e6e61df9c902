// The analyser declares pointers and arrays alike as of type void, and the model holds a pointer as the one
// value its data store keeps, never what it points to. The uses of a variable that step or index through
// it are noted as they are built (`Conversion::incrementNodes`, `Conversion::elementNodes`) and reported
// once the declarations of every diagram are known.
#pragma once

class Conversion;
class StatementTree;

// Reports every increment or decrement built as a statement of its own of a variable its function declares
// as of type void: the model adds 1 to its value, where C steps it by the size of what it points to. A
// variable of a typedef name or an enumeration, declared void too, has its arithmetic type in the
// analyser's list of the file and is no pointer.
void reportPointerIncrements(Conversion& model, StatementTree& tree);

// Reports every element taken through a variable its function declares as of type void with no array
// dimensions, a pointer: the model reads or writes the data store that holds the pointer's value.
void reportPointerElements(Conversion& model, StatementTree& tree);
