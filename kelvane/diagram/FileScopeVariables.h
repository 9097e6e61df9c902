// The variables a source file declares outside its functions, which no function diagram draws: the
// converter needs their initial values to start the model's data stores as C starts the variables.
//
// Written beside the file's diagrams as <output prefix>.globals, one line per variable the file defines
// (an `extern` declaration without initialiser defines none), in the order of the file:
//
//     <name> TAB <array dimensions, such as [3] or [2][3]; empty for no array> TAB <initialiser as C text;
//     empty for none> TAB <arithmetic type of the variable or of its elements, as "int" or "unsigned
//     long"; empty for a pointer or a structure>
//
// then a line per typedef name of the file and per function it declares, which begin with a tab and name
// their kind (a reader that knows a kind no more skips them):
//
//     TAB typedef TAB <name> TAB <arithmetic type it names; empty for none>
//     TAB result TAB <function> TAB <arithmetic type of its result; "void"; empty for none>
//     TAB local TAB <function> TAB <variable> TAB <arithmetic type>
//
// A "local" line gives the type of a parameter or variable of a function that the diagrams declare as
// "void" (they name basic types only) where it is an arithmetic one: named by typedef, an enumeration.
//
// Qualifiers and typedef names are resolved, and an enumeration is an int, as C computes with them.
//
// The file is written for every source file drawn, empty when it defines nothing, so a file left by an
// earlier run never speaks for the source as it is now.
#pragma once

#include <string>

class DrawingContext;
class KoFile;

// The text of the file's hand-off file.
std::string fileScopeVariables(KoFile& file);

// Writes it beside the diagrams the context draws for the file; a file that cannot be written throws
// OutputFailure (written with the context's diagram writer, its failure is known when the writer finishes).
void writeFileScopeVariables(KoFile& file, DrawingContext& context);
