// Writing the diagram of a loop body, a case group or a chain branch into its own SVG file.
#pragma once

#include <string>

class DrawingContext;
class KoBlock;

// Creates the file, then writes the block's whole SVG document into it. The file exists while the
// document is made, so the bodies drawn inside it take other names. A file that cannot be created or
// written throws OutputFailure. With the context's diagram writer the text is written later (and a
// failure is known when the writer is finished). The block's layout is freed once its document is drawn.
void writeBodyDiagram(KoBlock& body, const std::string& path, DrawingContext& context);
