#include "app/DiagramFileReader.h"

#include "app/CLumasetApp.h"
#include "editor/DrawingDocument.h"
#include "editor/UndoBuffer.h"

#include <QGuiApplication>
#include <QPalette>
#include <utility>
#include <vector>

namespace {

Color toColor(const QColor& colour) {
    return Color_rgb(colour.red(), colour.green(), colour.blue());
}

} // namespace

SvgReadOptions DiagramFileReader_options(CLumasetApp& app, int zoom, bool rotateMode) {
    SvgReadOptions options;
    options.japanese = app.view.japanese;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QPalette palette = QGuiApplication::palette();
        options.windowTextColour = toColor(palette.color(QPalette::WindowText));
        options.buttonFaceColour = toColor(palette.color(QPalette::Button));
    }
    options.funcDataList = app.session.funcDataList;
    options.zoom = zoom;
    options.rotateMode = rotateMode;
    return options;
}

void DiagramFileReader_read(CLumasetApp& app, const std::string& path, SvgReadOptions options) {
    std::vector<GroupPrim*> constants;
    options.constantBlocks = &constants;
    // The file is read into a document of its own, so that a file that cannot be read leaves the drawing
    // as it was.
    DrawingDocument scratch;
    scratch.nextElementId = app.document.nextElementId;
    SvgDocumentReader_read(scratch, path, options);

    app.document.SwapDrawing(scratch);
    app.document.nextElementId = scratch.nextElementId;
    // The old drawing goes as a cleared document's would: its marks leave the simulation data alone.
    scratch.ClearDocument();
    if (app.document.undoBuffer)
        app.document.undoBuffer->Clear();
    // The constant blocks of the old drawing are gone with it.
    app.session.constantBlocks = std::move(constants);
}
