#include "diagram/BodyDiagramFile.h"

#include "diagram/DiagramFile.h"
#include "diagram/DrawingContext.h"
#include "model/KoBlock.h"

bool writeBodyDiagram(KoBlock& body, const std::string& path, DrawingContext& context) {
    DiagramFile file(path);
    if (!file.isOpen())
        return false;
    context.fileNames().recordWritten(path);
    SvgWriter document(context);
    body.writeSvgDocument(document);
    body.releaseLayout();
    return file.write(document.takeText(), context.diagramWriter());
}
