/*
 * Draws a laid-out block into memory first and hands over the finished text, so the layout can be
 * freed before the file is written.
 */
#include "diagram/BodyDiagramFile.h"

#include "common/OutputFailure.h"
#include "diagram/BlockDocument.h"
#include "diagram/DiagramFile.h"
#include "diagram/DrawingContext.h"
#include "diagram/SvgWriter.h"
#include "model/KoBlock.h"

void writeBodyDiagram(KoBlock& body, const std::string& path, DrawingContext& context) {
    context.fileNames().recordWritten(path);
    SvgWriter document(context);
    writeBlockDocument(body, document);
    context.releaseLayout(body);
    requireWritten(writeDiagramFile(path, document.takeDocument(), context.diagramWriter()), path);
}
