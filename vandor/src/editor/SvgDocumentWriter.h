// Writes the document as an SVG 1.0 file in UTF-8: the frame and the groups here, each other primitive's
// elements by itself. The simulation marks stay out of the file; the simulation data keeps them per
// drawing file. What the analyser wrote stays in the form the converter reads: the comments kept with a
// group, the comment boxes' fill by name, and linked texts inside a group right behind their link.
#pragma once

#include <string>

class DrawingDocument;

// The whole file text. lowerPath writes link paths in lower case.
std::string SvgDocumentWriter_text(const DrawingDocument& document, const std::string& path, bool lowerPath);
// Writes the file through a temporary file beside it that replaces it only when complete, so that a
// failed save leaves the old file as it was; then marks the undo buffer saved. A target that cannot be
// written reports FileX_Err_CannotWriteOpen.
void SvgDocumentWriter_write(DrawingDocument& document, const std::string& path, bool lowerPath);
