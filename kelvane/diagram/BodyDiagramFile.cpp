#include "diagram/BodyDiagramFile.h"

#include "model/KoBlock.h"
#include "TextFile.h"

#include <sstream>

bool writeBodyDiagram(KoBlock& body, const std::string& path) {
    if (!TextFile::write(path, ""))
        return false;
    std::ostringstream document;
    body.writeSvgDocument(document);
    return TextFile::write(path, document.str());
}
