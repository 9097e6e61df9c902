// The main window's printing and image copy.
#include "app/CMainFrame.h"

#include "PathUtil.h"
#include "TextFile.h"
#include "app/CCanvasView.h"
#include "app/CLumasetApp.h"
#include "mfc/UserDialogs.h"
#include "app/PrintPages.h"
#include "editor/CanvasGeometry.h"
#include "editor/QtPainter.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QPainter>

// Printing goes through files: the script and one page per diagram are written into the model's
// PRINT folder, and xdg-open hands each written page to the user's browser.
void CMainFrame::OnPrint() {
    // Without a model there is no print folder to write into.
    if (app_.model.modelFolder.IsEmpty() || app_.model.modelName.IsEmpty()) {
        app_.dialogs.message(app_.view.japanese ? "モデルを開いてから印刷してください."
                                     : "Open a model before printing.",
                       "Vandor");
        return;
    }
    // The folder has to be ready before the script can be written into it; if either step fails,
    // one message covers both and no page is written.
    std::string printFolder = PathUtil::join(app_.model.modelPath().str(), "PRINT");
    if (!preparePrintFolder(printFolder) ||
        !TextFile::write(PathUtil::join(printFolder, printScriptName), printScriptText(),
                         TextFile::Mode::Truncate, true)) {
        app_.dialogs.message(printFolder + (app_.view.japanese ? " に書き込めません." : " cannot be written."),
                       "Vandor");
        return;
    }
    // With no diagram to print the command ends silently here, with the PRINT folder and its
    // script already in place.
    std::string lastDiagram = app_.lastPendingDiagramPath().str();
    if (lastDiagram.empty())
        return;
    for (const std::string& diagram : printedDiagrams(lastDiagram)) {
        // An empty page path skips that diagram without a message, and the short circuit keeps
        // xdg-open from being started on it.
        std::string page = writePrintPage(diagram, printFolder);
        if (page.empty() || app_.dialogs.startProgram({"xdg-open", page}, app_.tools.programFolder))
            continue;
        // The pages are written but nothing shows them: the user prints them from a browser of their own.
        app_.dialogs.message(
            app_.view.japanese
                ? "印刷するページを " + printFolder +
                      " に書きましたが、ブラウザを起動する xdg-open がないため開けません."
                      "ブラウザでそのページを開いて印刷してください."
                : "The pages to print are written in " + printFolder +
                      ", but there is no xdg-open to start a browser. Open them in a browser and print them "
                      "from there.",
            "Vandor");
        return;
    }
}

void CMainFrame::OnCopyImage() {
    // The size follows the view's current zoom, so a canvas shown at 200 gives a larger picture
    // than the same canvas at 100.
    int width = CanvasGeometry_toZoomed(app_.document.canvas.width, view_->zoom());
    int height = CanvasGeometry_toZoomed(app_.document.canvas.height, view_->zoom());
    if (width <= 0 || height <= 0)
        return;
    QImage image(width, height, QImage::Format_RGB32);
    // QImage reports a failed allocation by being null instead of throwing, so this has to be
    // checked before painting.
    if (image.isNull()) {
        app_.dialogs.message(app_.view.japanese ? "画像が大きすぎてコピーできません."
                                     : "The image is too large to copy.",
                       "Vandor");
        return;
    }
    // A new QImage holds uninitialised pixels; whatever the document leaves unpainted would show
    // them without this fill.
    image.fill(Qt::white);
    {
        // The inner block destroys the painter, which ends the painting before the image goes to
        // the clipboard.
        QPainter painter(&image);
        QtPainter canvas(painter);
        view_->DrawDocument(canvas);
    }
    QApplication::clipboard()->setImage(image);
}
