// The variables a source file declares outside its functions, which no function diagram draws: the
// converter needs their initial values to start the model's data stores as C starts the variables.
//
// Written beside the file's diagrams as <output prefix>.globals, one line per variable the file defines
// (an `extern` declaration without initialiser defines none), in the order of the file:
//
//     <name> TAB <array dimensions, such as [3] or [2][3]; empty for no array> TAB <initialiser as C text;
//     empty for none>
//
// The file is written for every source file drawn, empty when it defines no variable, so a file left by an
// earlier run never speaks for the source as it is now.
#pragma once

#include <string>

class DrawingContext;
class KoFile;

// The text of the file's hand-off file.
std::string fileScopeVariables(KoFile& file);

// Writes it beside the diagrams the context draws for the file; false when it could not be written.
bool writeFileScopeVariables(KoFile& file, DrawingContext& context);
