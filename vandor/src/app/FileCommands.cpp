// The main window's file commands beyond new, open and save of drawings: opening a model settings file
// and the files dropped on the window.
#include "app/CMainFrame.h"

#include "app/CCanvasView.h"
#include "app/CFuncTreeDlg.h"
#include "app/CLumasetApp.h"
#include "mfc/UserDialogs.h"
#include "app/ModelSettingsOpening.h"
#include "mfc/QtText.h"
#include "editor/RectPrim.h"
#include "editor/UndoBuffer.h"

#include <QDropEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QUrl>
#include <algorithm>
#include <cctype>

namespace {

// Takes drops of local files on the window and hands them to the frame with the drop point in the
// canvas view's client coordinates.
class FileDropFilter : public QObject {
public:
    FileDropFilter(CMainFrame& frame) : QObject(&frame), frame_(frame) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDropEvent*>(event);
            if (!drag->mimeData()->hasUrls())
                return false;
            drag->acceptProposedAction();
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            QStringList files;
            for (const QUrl& url : drop->mimeData()->urls())
                if (url.isLocalFile())
                    files << url.toLocalFile();
            if (files.isEmpty())
                return false;
            drop->acceptProposedAction();
            QWidget* target = static_cast<QWidget*>(watched);
            QPoint client = frame_.view()->viewport()->mapFrom(
                target->window(), target->mapTo(target->window(), drop->position().toPoint()));
            frame_.OnDropFiles(files, client);
            return true;
        }
        default:
            return false;
        }
    }

private:
    CMainFrame& frame_;
};

std::string lowerExtension(const std::string& path) {
    size_t slash = path.rfind('/');
    size_t dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return std::string();
    std::string extension = path.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return extension;
}

} // namespace

void CMainFrame::acceptFileDrops() {
    auto* filter = new FileDropFilter(*this);
    setAcceptDrops(true);
    installEventFilter(filter);
    view_->viewport()->setAcceptDrops(true);
    view_->viewport()->installEventFilter(filter);
}

void CMainFrame::OnOpenModel() {
    std::string path = app_.dialogs.chooseFileToOpen(this, std::string(), "Build Modelファイル (*.bm)");
    if (path.empty())
        return;
    ModelFolders folders;
    std::string error;
    if (!readModelFolders(path, folders, error)) {
        // The model open before stays the current one.
        app_.dialogs.message(error, "Vandor");
        return;
    }
    // The new model starts a new drawing.
    if (!askToSave())
        return;
    app_.model.modelName = folders.modelName;
    app_.model.modelFolder = folders.modelFolder;
    app_.model.sourceFolder = folders.sourceFolder;
    app_.model.simulinkModelFolder = folders.simulinkModelFolder;
    // Only now is the open tree the old model's: a cancelled or failed open keeps it with its model.
    CFuncTreeDlg::destroy();
    app_.model.modelChanged = true;
}

void CMainFrame::OnDropFiles(const QStringList& files, const QPoint& clientPos) {
    if (files.isEmpty())
        return;
    const std::string path = toAnsi(files.front());
    const std::string extension = lowerExtension(path);
    if (extension == "svg") {
        if (!askToSave())
            return;
        OnToolSelect();
        OpenSvgFile(CString(path));
        return;
    }
    if (extension != "jpg" && extension != "jpeg" && extension != "gif" && extension != "png")
        return;
    view_->ReleaseAll();
    for (PrimNode* node = app_.document.primList; node; node = node->next)
        node->prim->SetSelected(false);
    auto* figure = new RectPrim(app_.document);
    figure->SetId(app_.document.NewElementId());
    figure->SetSelected(true);
    // The drop point is a window point: the figure goes where it was dropped in the drawing.
    figure->geometry = {double(view_->toDocumentX(clientPos.x())), double(view_->toDocumentY(clientPos.y())),
                        1, 1};
    figure->strokeWidth = 1;
    figure->strokeColor = 0;
    figure->fillColor = 0xFFFFFF;
    figure->shape = FigureShape_Image;
    figure->imagePath = path;
    app_.document.AddPrim(figure);
    view_->focused = figure;
    std::unique_ptr<CadPrim> after = figure->Clone(app_.document.primList);
    after->SetDetachedCopy(true);
    if (app_.document.undoBuffer)
        app_.document.undoBuffer->Record(nullptr, std::move(after), nullptr, nullptr);
    view_->Redraw();
    OnToolSelect();
}
