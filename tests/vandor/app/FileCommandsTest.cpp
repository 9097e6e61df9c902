/*
 * Tests the file commands of the main window: opening a model from a .bm file and dropping images
 * or drawings on the canvas. Each test builds its own application and window on a scratch folder,
 * scripts the dialogs with lambdas, runs a command or a drop, and then checks the model, the
 * drawing and the recorded messages. Opening a model only sets the new values and a changed flag;
 * the drawing is renewed by the next OnTimer, which the tests call themselves instead of waiting.
 * The function tree dialog is a single shared instance, so it has to be destroyed after each test.
 */
#include "app/CCanvasView.h"
#include "app/CFuncTreeDlg.h"
#include "app/CLumasetApp.h"
#include "app/CMainFrame.h"
#include "app/ModelSettingsOpening.h"
#include "editor/RectPrim.h"
#include "editor/UndoBuffer.h"
#include "workbench/ModelSettingsFile.h"

#include "AppTestSupport.h"
#include "CommandTestSupport.h"

#include <QApplication>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QScrollBar>
#include <QUrl>

namespace {

class FileCommandsTest : public CommandTest {
protected:
    void TearDown() override {
        // The tree is reached through a static instance, so one left open here would still be
        // there for the next test.
        CFuncTreeDlg::destroy();
        CommandTest::TearDown();
    }
    // A .bm file as the model dialog writes it.
    std::string writeModel(const std::string& name, const std::string& folder, const std::string& source) {
        // The file is named after the model, so "pump" gives pump.bm in the scratch folder. The
        // Simulink folder is not set and stays at its default.
        ModelSettingsData settings;
        settings.modelName = name;
        settings.modelFolder = folder;
        settings.sourceFolder = source;
        std::string path = scratch / (name + ".bm");
        EXPECT_TRUE(writeModelSettings(path, settings));
        return path;
    }
    AppScratch scratch;
};

// Collects the figures in list order; prims of other types fail the cast and are left out.
std::vector<RectPrim*> figures(CLumasetApp& app) {
    std::vector<RectPrim*> found;
    for (PrimNode* node = app.document.primList; node; node = node->next)
        if (auto* figure = dynamic_cast<RectPrim*>(node->prim))
            found.push_back(figure);
    return found;
}

} // namespace

TEST_F(FileCommandsTest, OpeningAModelMakesItCurrentAndTheTimerRenewsTheDrawing) {
    CLumasetApp app(scratch.path(), &dialogs);
    CMainFrame window(app);
    // Three names of 100 characters and two separators make 302 characters before the scratch path
    // is added, well over the 256 that the check below is about.
    std::string longFolder =
        scratch / (std::string(100, 'd') + "/" + std::string(100, 'e') + "/" + std::string(100, 'f'));
    std::string bm = writeModel("pump", longFolder, scratch / "src");
    std::string filter;
    dialogs.openFile = [&](const std::string&, const std::string& f) {
        filter = f;
        return bm;
    };
    // Old values in every field, so that each one can be seen to be replaced by the open.
    app.model.modelFolder = "/old";
    app.model.modelName = "old";
    app.model.sourceFolder = "/old/src";
    app.model.modelChanged = false;
    // The call list lies in a folder named after the model inside the model folder; the tree
    // opened further down needs it.
    writeText(longFolder + "/pump/pump.txt", "1,main,0,main.c,5\n");
    window.runCommand(AppCommand::FunctionTree); // a tree of the old model: none, it has no call list folder
    window.runCommand(AppCommand::OpenModel);
    EXPECT_EQ(filter, "Build Modelファイル (*.bm)");
    EXPECT_EQ(app.model.modelName, "pump");
    EXPECT_EQ(app.model.modelFolder, longFolder); // no cut at 256 bytes
    EXPECT_EQ(app.model.sourceFolder, scratch / "src");
    EXPECT_EQ(app.model.simulinkModelFolder, "");
    EXPECT_TRUE(app.model.modelChanged);
    EXPECT_TRUE(messages.empty());

    // Called directly, so the test does not depend on when the timer fires. It takes the changed
    // flag back and leaves an empty drawing.
    window.OnTimer();
    EXPECT_FALSE(app.model.modelChanged);
    EXPECT_EQ(app.document.primList, nullptr);

    // The tree of the new model opens; opening a model again deletes it.
    window.runCommand(AppCommand::FunctionTree);
    ASSERT_NE(CFuncTreeDlg::instance(), nullptr);
    window.runCommand(AppCommand::OpenModel);
    EXPECT_EQ(CFuncTreeDlg::instance(), nullptr);

    // An open that fails or is cancelled at the save question keeps the model and its tree.
    window.OnTimer();
    window.runCommand(AppCommand::FunctionTree);
    // Kept to prove that the very same dialog survives, not merely that some tree is open.
    CFuncTreeDlg* tree = CFuncTreeDlg::instance();
    ASSERT_NE(tree, nullptr);
    dialogs.openFile = [&](const std::string&, const std::string&) { return scratch / "missing.bm"; };
    window.runCommand(AppCommand::OpenModel);
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(CFuncTreeDlg::instance(), tree);
    messages.clear();

    // Cancel changes nothing.
    dialogs.openFile = [](const std::string&, const std::string&) { return std::string(); };
    // Cleared by hand, so that a flag set by the cancelled open would show.
    app.model.modelChanged = false;
    window.runCommand(AppCommand::OpenModel);
    EXPECT_FALSE(app.model.modelChanged);

    // Unsaved edits are asked about before the model changes: Cancel keeps the model and the drawing.
    dialogs.openFile = [&](const std::string&, const std::string&) { return bm; };
    addRecordedFigure(app);
    // The file still names "pump", which is already the current model; with another name here, a
    // change made in spite of Cancel becomes visible.
    app.model.modelName = "old";
    int questions = 0;
    dialogs.yesNoCancel = [&](const std::string&, const std::string&) {
        ++questions;
        return UserDialogs::Answer::Cancel;
    };
    window.runCommand(AppCommand::OpenModel);
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(app.model.modelName, "old");
    EXPECT_FALSE(app.model.modelChanged);
    EXPECT_TRUE(app.document.undoBuffer->IsModified());
    EXPECT_EQ(CFuncTreeDlg::instance(), tree);
}

// Each value is read on its own: an empty folder stays empty instead of taking the value before it.
TEST_F(FileCommandsTest, EmptyValuesStayEmptyAndBadFilesKeepTheModel) {
    // Two empty values in a row are followed by a filled one, so a value carried over from the
    // section before, or one lost after an empty line, would show.
    writeText(scratch / "empty.bm", "[modelName]\nNAME=pump\n[modelFolder]\nDIR=\n[sourceFolder]\nDIR=\n"
                                    "[simulinkModelFolder]\nDIR=/mdl\n");
    ModelFolders folders;
    std::string error;
    ASSERT_TRUE(readModelFolders(scratch / "empty.bm", folders, error)) << error;
    EXPECT_EQ(folders.modelName, "pump");
    EXPECT_EQ(folders.modelFolder, "");
    EXPECT_EQ(folders.sourceFolder, "");
    EXPECT_EQ(folders.simulinkModelFolder, "/mdl");

    // Each case gives a file, its content and a part of the expected message. A null text means
    // the file is never written; the others lack the source folder section or have a model name
    // with a path in it.
    struct Case {
        const char* name;
        const char* text;
        const char* error;
    } cases[] = {
        {"missing.bm", nullptr, "を読めません."},
        {"nosource.bm", "[modelName]\nNAME=pump\n[modelFolder]\nDIR=/m\n[simulinkModelFolder]\nDIR=\n",
         "[sourceFolder] DIR がありません."},
        {"path.bm",
         "[modelName]\nNAME=../x\n[modelFolder]\nDIR=/m\n[sourceFolder]\nDIR=/s\n"
         "[simulinkModelFolder]\nDIR=\n",
         "はフォルダ名になりません."},
    };
    CLumasetApp app(scratch.path(), &dialogs);
    CMainFrame window(app);
    app.model.modelName = "old";
    for (const Case& c : cases) {
        if (c.text)
            writeText(scratch / c.name, c.text);
        dialogs.openFile = [&](const std::string&, const std::string&) { return scratch / c.name; };
        messages.clear();
        window.runCommand(AppCommand::OpenModel);
        // Asserted rather than expected, because the next line reads the first message.
        ASSERT_EQ(messages.size(), 1u) << c.name;
        EXPECT_NE(messages[0].find(c.error), std::string::npos) << messages[0];
        EXPECT_EQ(app.model.modelName, "old");
        EXPECT_FALSE(app.model.modelChanged);
    }
}

// A dropped image lies where it was dropped in the drawing, whatever the zoom and scroll position.
TEST_F(FileCommandsTest, ADroppedImageIsPlacedAtTheDocumentPointUnderTheMouse) {
    CLumasetApp app(scratch.path(), &dialogs);
    CMainFrame window(app);
    window.resize(600, 400);
    window.show();
    app.document.canvas.width = 2000;
    app.document.canvas.height = 2000;
    window.view()->SetZoom(200);
    // At 200 % the canvas is 4000 pixels wide and overflows the 600 pixel window, so the zoom may
    // wait for a point to be picked; picking one applies it.
    if (window.view()->pendingZoom() == 200)
        window.view()->PickZoomAt(0, 0);
    ASSERT_EQ(window.view()->zoom(), 200);
    window.view()->horizontalScrollBar()->setValue(100);
    window.view()->verticalScrollBar()->setValue(60);
    // A scroll bar clamps its value to its range. The positions computed below hold only if both
    // values were really taken.
    ASSERT_EQ(window.view()->horizontalScrollBar()->value(), 100);
    ASSERT_EQ(window.view()->verticalScrollBar()->value(), 60);
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // The upper-case suffix checks that the kind of file is recognised whatever its case.
    std::string image = scratch / "shot.PNG";
    ASSERT_TRUE(picture.save(QString::fromStdString(image), "PNG"));

    // Of the three paths only the first leads to a figure; the other two name files that do not
    // exist.
    window.OnDropFiles({QString::fromStdString(image), "/x/other.png", "/x/third.svg"}, QPoint(40, 20));
    std::vector<RectPrim*> placed = figures(app);
    ASSERT_EQ(placed.size(), 1u);
    RectPrim* figure = placed[0];
    EXPECT_EQ(figure->shape, FigureShape_Image);
    EXPECT_EQ(figure->imagePath, image);
    // Window point plus scroll offset, scaled back by the zoom: (40 + 100) * 100 / 200 is 70, and
    // for y (20 + 60) * 100 / 200 is 40.
    EXPECT_EQ(figure->geometry.x, (40 + 100) * 100 / 200);
    EXPECT_EQ(figure->geometry.y, (20 + 60) * 100 / 200);
    // Right after the drop the width is 1, not the 20 pixels of the picture.
    EXPECT_EQ(figure->geometry.w, 1);
    EXPECT_TRUE(figure->IsSelected());
    EXPECT_GT(figure->GetId(), 0);
    EXPECT_EQ(window.view()->focused, figure);
    EXPECT_TRUE(app.document.undoBuffer->IsModified());
    EXPECT_EQ(window.toolMode(), ToolMode_Select);

    // Through the window: a drop event on the canvas.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(image))});
    // A drop follows an accepted drag enter, so the viewport gets both events in that order.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.view()->viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.view()->viewport(), &drop);
    EXPECT_EQ(figures(app).size(), 2u);
    // The selection has moved on from the first figure with the second drop.
    EXPECT_FALSE(figure->IsSelected());

    // Other kinds of files are ignored.
    window.OnDropFiles({"/x/notes.txt"}, QPoint(0, 0));
    window.OnDropFiles({"/x/noextension"}, QPoint(0, 0));
    EXPECT_EQ(figures(app).size(), 2u);
    saveShot(window, "dropped-image.png");
}

TEST_F(FileCommandsTest, ADroppedDrawingIsOpenedAfterTheSaveQuestion) {
    CLumasetApp app(scratch.path(), &dialogs);
    CMainFrame window(app);
    std::string drawing = scratch / "a.SVG";
    writeText(drawing, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"300\" height=\"200\">\n</svg>\n");
    std::vector<std::string> asked;
    // Set before the image is dropped, so the single question counted below also shows that
    // dropping an image asks nothing.
    dialogs.yesNoCancel = [&](const std::string& text, const std::string&) {
        asked.push_back(text);
        return UserDialogs::Answer::Cancel;
    };
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(QString::fromStdString(scratch / "b.png")));
    // Dropping an image serves as the unsaved edit.
    window.OnDropFiles({QString::fromStdString(scratch / "b.png")}, QPoint(5, 5));
    ASSERT_TRUE(app.document.undoBuffer->IsModified());

    // Cancel keeps the edited drawing.
    window.OnDropFiles({QString::fromStdString(drawing)}, QPoint(0, 0));
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(app.view.currentFile, "");

    // This handler answers No without recording, so asked keeps its one entry while the drawing is
    // opened at once, without the timer.
    dialogs.yesNoCancel = [&](const std::string&, const std::string&) { return UserDialogs::Answer::No; };
    window.OnDropFiles({QString::fromStdString(drawing)}, QPoint(0, 0));
    dialogs.yesNoCancel = nullptr;
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(app.view.currentFile, drawing);
    EXPECT_EQ(window.windowTitle(), "a.SVG - Vandor");
}
