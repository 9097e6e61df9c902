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
    options.japanese = app.japanese;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QPalette palette = QGuiApplication::palette();
        options.windowTextColour = toColor(palette.color(QPalette::WindowText));
        options.buttonFaceColour = toColor(palette.color(QPalette::Button));
    }
    options.funcDataList = app.funcDataList;
    options.zoom = zoom;
    options.rotateMode = rotateMode;
    return options;
}

void DiagramFileReader_read(CLumasetApp& app, const std::string& path, SvgReadOptions options) {
    std::vector<GroupPrim*> constants;
    options.constantBlocks = &constants;
    // The scratch document is the current one while it lives, so the primitives read work in it.
    DrawingDocument scratch;
    scratch.nextElementId = app.nextElementId;
    SvgDocumentReader_read(scratch, path, options);

    std::swap(app.primList, scratch.primList);
    std::swap(app.canvas.width, scratch.canvas.width);
    std::swap(app.canvas.height, scratch.canvas.height);
    app.nextElementId = scratch.nextElementId;
    // The old drawing goes as a cleared document's would: its marks leave the simulation data alone.
    scratch.ClearDocument();
    if (app.undoBuffer)
        app.undoBuffer->Clear();
    // The constant blocks of the old drawing are gone with it.
    app.constantBlocks = std::move(constants);
}
