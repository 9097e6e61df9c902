#include "diagram/BodyDiagramFile.h"

#include "diagram/DiagramFile.h"
#include "diagram/DiagramFileNames.h"
#include "model/KoBlock.h"

#include <sstream>

bool writeBodyDiagram(KoBlock& body, const std::string& path) {
    DiagramFile file(path);
    if (!file.isOpen())
        return false;
    DiagramFileNames::recordWritten(path);
    std::ostringstream document;
    body.writeSvgDocument(document);
    return file.write(document.view());
}
