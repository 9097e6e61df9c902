// C computes with integers where the model's blocks compute in double: an integer quotient is rounded
// toward zero, `unsigned` arithmetic wraps modulo 2 to the power of 32, and a value stored into an integer
// variable (or handed to an integer parameter) is cut to that variable's type. This pass gives every such
// place the DataTypeConversion that does what C does, for the values whose C type the diagrams tell:
// variables declared in the function's diagrams, number constants and casts, and what is computed from
// them, and the variables of the file, the results of functions and typedef names, whose types the
// analyser hands over beside the diagrams.
#pragma once

class Conversion;
class StatementTree;

// Adds the conversions to the model, and warns about the divisions it had to round without knowing an
// operand's type and the products whose grouping the diagram does not show.
void keepIntegerArithmetic(Conversion& model, StatementTree& tree);
