// Writing the diagram of a loop body, a case group or a chain branch into its own SVG file.
#pragma once

#include <string>

class DrawingContext;
class KoBlock;

// Takes the file's name in the run's record of names, so the bodies drawn inside it take other names, then
// draws the block's whole SVG document and writes it into the file: at once, or with the context's diagram
// writer later, which names a file it could not create or write when it is finished. A file written at once
// that cannot be created or written throws OutputFailure. The block's layout is freed once its document is
// drawn.
void writeBodyDiagram(KoBlock& body, const std::string& path, DrawingContext& context);
