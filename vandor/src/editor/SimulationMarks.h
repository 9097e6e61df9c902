// Rebuilds the simulation marks of a drawing from the record the simulation data keeps for its file: the
// wires, the framed "Data" texts and the monitor figures, each wire tied to the connection it starts on.
#pragma once

#include <string>

class DrawingDocument;
class FuncDataList;

// Nothing happens without a record for path. zoom and rotateMode are the view's, for the hit test that
// finds the connection line under each wire's start; japanese picks the Data texts' font.
void RestoreFuncMarks(DrawingDocument& document, const std::string& path, const FuncDataList* marks, int zoom,
                      bool rotateMode, bool japanese);
