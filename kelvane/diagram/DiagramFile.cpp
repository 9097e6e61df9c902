/*
 * Writes a document now or moves it to the writer, where true means only handed over.
 */
#include "diagram/DiagramFile.h"

#include "diagram/DiagramWriter.h"

#include <utility>

bool writeDiagramFile(std::string path, DiagramText text, DiagramWriter* writer) {
    if (!writer)
        return writeDiagram(path, text.view());
    writer->write(std::move(path), std::move(text));
    return true;
}
