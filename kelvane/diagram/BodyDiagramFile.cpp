#include "diagram/BodyDiagramFile.h"

#include "TextFile.h"
#include "diagram/DiagramFileNames.h"
#include "model/KoBlock.h"

#include <sstream>

bool writeBodyDiagram(KoBlock& body, const std::string& path) {
    if (!TextFile::write(path, ""))
        return false;
    DiagramFileNames::recordWritten(path);
    std::ostringstream document;
    body.writeSvgDocument(document);
    return TextFile::write(path, document.str());
}
