// The enumerators a source file declares outside its functions, with the values the parser counted for
// them. The diagrams draw an enumerator by its name (a case label, a constant box, an operand), so the
// converter needs the values to build the numbers C compares and computes with.
//
// Written beside the file's diagrams as <output prefix>.enumerators, one line per enumerator, in the order
// of the file:
//
//     <name> TAB <value as a decimal integer>
//
// Like the list of the file's variables it is written for every source file drawn, empty when the file
// declares no enumerator, so a file left by an earlier run never speaks for the source as it is now.
#pragma once

#include <string>

class DrawingContext;
class KoFile;

// The text of the file's hand-off file.
std::string fileScopeEnumerators(KoFile& file);

// Writes it beside the diagrams the context draws for the file; a file that cannot be written throws
// OutputFailure.
void writeFileScopeEnumerators(KoFile& file, DrawingContext& context);
