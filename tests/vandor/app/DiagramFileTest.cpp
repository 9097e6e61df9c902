// Opening, showing and saving the analyser's diagrams through the main window, with the real reader and
// writer on fixture files.
#include "app/CCanvasView.h"
#include "app/CLumasetApp.h"
#include "app/CMainFrame.h"
#include "editor/ConnectionRerouter.h"
#include "editor/LinePrim.h"
#include "editor/SvgDocumentWriter.h"
#include "editor/TextPrim.h"
#include "editor/UndoBuffer.h"

#include "AppTestSupport.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTimer>
#include <QtTest/QTest>

namespace {

const std::string fixtures = FIXTURE_DIR;
const std::string totalDiagram = fixtures + "/kelvane/project/prog_total.svg";

int countPrims(const CLumasetApp& app) {
    int count = 0;
    for (PrimNode* node = app.document.primList; node; node = node->next)
        ++count;
    return count;
}

class DiagramFileTest : public MainWindowTest {
protected:
    // A copy of a fixture in the scratch folder, so that saving cannot touch the fixture.
    std::string copyFixture(const std::string& from, const std::string& name) {
        std::filesystem::create_directories(scratch / "SVG");
        std::string to = scratch / ("SVG/" + name);
        std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
        return to;
    }
    void shoot(QWidget& widget, const std::string& name) {
        QDir().mkpath(GUI_SHOT_DIR);
        ASSERT_TRUE(widget.grab().save(QDir(GUI_SHOT_DIR).filePath(QString::fromStdString(name))));
    }
};

} // namespace

// The diagram is read whole, its texts measured and its line ends attached; the window shows it at 100 %
// and 200 % in both languages (screenshots for a person to look at).
TEST_F(DiagramFileTest, AnAnalyserDiagramOpensAndIsShownAt100And200Percent) {
    for (bool japanese : {true, false}) {
        CLumasetApp app(scratch.path(), &dialogs);
        app.view.japanese = japanese;
        CMainFrame window(app);
        window.setDiagramReader(window.svgFileReader());
        window.resize(1100, 800);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        EXPECT_NE(dynamic_cast<ConnectionRerouter*>(app.document.connectionRouting), nullptr);

        ASSERT_TRUE(window.OpenSvgFile(totalDiagram));
        EXPECT_TRUE(messages.empty());
        EXPECT_EQ(app.view.currentFile, totalDiagram);
        EXPECT_EQ(window.windowTitle(), "prog_total.svg - Vandor");
        EXPECT_EQ(app.document.canvas.width, 495);
        EXPECT_EQ(app.document.canvas.height, 468);
        EXPECT_FALSE(app.document.undoBuffer->IsModified());
        EXPECT_EQ(app.view.firstPaintPending, 0);
        // The body diagram's link is made absolute against the diagram's folder.
        std::string link;
        for (PrimNode* node = app.document.primList; node && link.empty(); node = node->next)
            if (node->prim->GetType() == PrimType_Text)
                link = static_cast<TextPrim*>(node->prim)->linkUrl;
        EXPECT_EQ(link, fixtures + "/kelvane/project/prog_total_4.svg");
        // The arrow heads the reader found were settled on their line ends.
        int marked = 0, arrows = 0;
        for (PrimNode* node = app.document.primList; node; node = node->next) {
            if (node->prim->GetType() != PrimType_Line)
                continue;
            auto* line = static_cast<LinePrim*>(node->prim);
            marked += line->readerMark != nullptr;
            arrows += line->shape1 != LineShape_Normal || line->shape2 != LineShape_Normal;
        }
        EXPECT_EQ(marked, 0);
        EXPECT_GT(arrows, 0);

        const std::string language = japanese ? "ja" : "en";
        QTest::qWait(10);
        shoot(window, "main_window_prog_total_100_" + language + ".png");
        QImage shot = window.view()->viewport()->grab().toImage();
        // Black strokes of the diagram lie on the white canvas.
        int black = 0;
        for (int y = 0; y < std::min(shot.height(), 468); ++y)
            for (int x = 0; x < std::min(shot.width(), 495); ++x)
                black += shot.pixelColor(x, y) == QColor(Qt::black);
        EXPECT_GT(black, 500);

        // 400 % overflows the window: the veiled picture asks, in the chosen language, where to zoom; 200 %
        // then applies at once and ends the question.
        window.runCommand(AppCommand::Zoom400);
        ASSERT_EQ(window.toolMode(), ToolMode_ZoomPick);
        QTest::qWait(10);
        shoot(window, "main_window_prog_total_zoom_pick_" + language + ".png");
        window.runCommand(AppCommand::Zoom200);
        EXPECT_EQ(window.toolMode(), ToolMode_Select);
        EXPECT_EQ(window.view()->zoom(), 200);
        QTest::qWait(10);
        shoot(window, "main_window_prog_total_200_" + language + ".png");
        messages.clear();
    }
}

// A broken or missing diagram handed over by the timer is reported; the drawing, its unsaved edits and
// its file stay.
TEST_F(DiagramFileTest, ADiagramThatCannotBeReadKeepsTheDrawingAndItsEdits) {
    CLumasetApp app(scratch.path(), &dialogs);
    CMainFrame window(app);
    window.setDiagramReader(window.svgFileReader());
    ASSERT_TRUE(window.OpenSvgFile(totalDiagram));
    addRecordedFigure(app);
    const int count = countPrims(app);
    const int nextId = app.document.nextElementId;

    const std::string broken = scratch / "broken.svg";
    writeText(broken, "<?xml version=\"1.0\"?>\n<svg width=\"100\" height=\"80\">\n"
                      "<g><rect x=\"1\" y=\"2\" width=\"3\" height=\"4\"/></g></g>\n</svg>\n");
    for (const std::string& path : {broken, scratch / "missing.svg"}) {
        SCOPED_TRACE(path);
        messages.clear();
        app.setPendingDiagram(path);
        window.OnTimer();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(app.view.currentFile, totalDiagram);
        EXPECT_EQ(countPrims(app), count);
        EXPECT_EQ(app.document.canvas.width, 495);
        EXPECT_TRUE(app.document.undoBuffer->IsModified());
        EXPECT_GE(app.document.nextElementId, nextId);
        EXPECT_TRUE(window.timer()->isActive());
    }
    EXPECT_EQ(messages[0], "Cannot open " + scratch / "missing.svg" + ".");
    // The drawing still works: undo takes the edit back.
    app.document.undoBuffer->Undo();
    EXPECT_EQ(countPrims(app), count - 1);
}

// Save writes the drawing as the writer makes it; a read-only file is written only after Yes.
TEST_F(DiagramFileTest, SaveWritesTheCurrentFileAndAsksBeforeOverwritingAReadOnlyOne) {
    CLumasetApp app(scratch.path(), &dialogs);
    CMainFrame window(app);
    window.setDiagramReader(window.svgFileReader());
    const std::string path = copyFixture(totalDiagram, "prog_total.svg");
    ASSERT_TRUE(window.OpenSvgFile(path));
    window.updateCommands();
    EXPECT_FALSE(window.action(AppCommand::Save)->isEnabled());
    addRecordedFigure(app);
    window.updateCommands();
    EXPECT_TRUE(window.action(AppCommand::Save)->isEnabled());

    std::vector<std::string> questions;
    bool answer = false;
    dialogs.yesNo = [&](const std::string& text, const std::string&) {
        questions.push_back(text);
        return answer;
    };
    const std::string original = readText(path);
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    window.runCommand(AppCommand::ToolArrow);
    window.runCommand(AppCommand::Save);
    EXPECT_EQ(questions, std::vector<std::string>{"Overwriting file is read only. Do you overwrite?"});
    EXPECT_EQ(readText(path), original);
    EXPECT_TRUE(app.document.undoBuffer->IsModified());
    EXPECT_EQ(window.toolMode(), ToolMode_Arrow); // No ends the command at once

    answer = true;
    window.runCommand(AppCommand::Save);
    EXPECT_EQ(readText(path), SvgDocumentWriter_text(app.document, path, false));
    EXPECT_NE(readText(path), original);
    EXPECT_FALSE(app.document.undoBuffer->IsModified());
    EXPECT_EQ(window.toolMode(), ToolMode_Select);
    EXPECT_TRUE(messages.empty());

    // What was saved reads back as the same drawing.
    const int count = countPrims(app);
    ASSERT_TRUE(window.OpenSvgFile(path));
    EXPECT_EQ(countPrims(app), count);
}

// From the keyboard the drawing saves through the file menu's mnemonics, Alt+F and S, with the canvas
// holding the focus. Save carries no accelerator of its own: Ctrl+S leaves the drawing unsaved.
TEST_F(DiagramFileTest, TheKeyboardSavesThroughTheFileMenusMnemonics) {
    CLumasetApp app(scratch.path(), &dialogs);
    CMainFrame window(app);
    window.setDiagramReader(window.svgFileReader());
    const std::string path = copyFixture(totalDiagram, "prog_total.svg");
    ASSERT_TRUE(window.OpenSvgFile(path));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.view()->setFocus();
    addRecordedFigure(app);
    window.updateCommands();
    const std::string original = readText(path);

    EXPECT_TRUE(window.action(AppCommand::Save)->shortcuts().isEmpty());
    QTest::keyClick(window.view(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(readText(path), original);
    EXPECT_TRUE(app.document.undoBuffer->IsModified());

    QTest::keyClick(window.view(), Qt::Key_F, Qt::AltModifier);
    QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
    shoot(*QApplication::activePopupWidget(), "file-menu-by-keyboard.png");
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_S);
    QTRY_VERIFY(!app.document.undoBuffer->IsModified());
    EXPECT_EQ(readText(path), SvgDocumentWriter_text(app.document, path, false));
    EXPECT_NE(readText(path), original);
}

// Save As asks for the file; an existing file needs Yes, No brings the dialog back, Cancel saves nothing.
TEST_F(DiagramFileTest, SaveAsAsksForAFileAndBeforeOverwritingOne) {
    CLumasetApp app(scratch.path(), &dialogs);
    app.view.japanese = true;
    CMainFrame window(app);
    window.setDiagramReader(window.svgFileReader());
    ASSERT_TRUE(window.OpenSvgFile(totalDiagram));
    addRecordedFigure(app);

    const std::string existing = scratch / "SVG/existing.svg";
    writeText(existing, "old");
    std::vector<std::string> chosen = {existing, scratch / "SVG/new.svg"};
    std::vector<std::string> starts;
    dialogs.saveFile = [&](const std::string& start, const std::string& filter) {
        starts.push_back(start);
        EXPECT_EQ(filter, "SVG形式 Scalable Vector Graphics (*.svg);;すべてのファイル (*)");
        if (chosen.empty())
            return std::string();
        std::string next = chosen.front();
        chosen.erase(chosen.begin());
        return next;
    };
    std::vector<std::pair<std::string, std::string>> questions;
    dialogs.yesNo = [&](const std::string& text, const std::string& title) {
        questions.emplace_back(text, title);
        return false;
    };
    window.runCommand(AppCommand::SaveAs);
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_TRUE(starts[0].ends_with("/無題.svg")) << starts[0];
    EXPECT_EQ(questions,
              (std::vector<std::pair<std::string, std::string>>{{"ファイルを上書きしますか？", existing}}));
    EXPECT_EQ(readText(existing), "old");
    const std::string saved = scratch / "SVG/new.svg";
    EXPECT_EQ(readText(saved), SvgDocumentWriter_text(app.document, saved, false));
    EXPECT_EQ(app.view.currentFile, saved);
    EXPECT_EQ(window.windowTitle(), "new.svg - Vandor");
    EXPECT_FALSE(app.document.undoBuffer->IsModified());
    ASSERT_FALSE(app.view.recentFiles.empty());
    EXPECT_EQ(app.view.recentFiles.front(), saved);
    EXPECT_NE(readText(scratch / "recent.ini").find(saved), std::string::npos);

    // Cancel: nothing written, the drawing stays changed.
    addRecordedFigure(app);
    EXPECT_FALSE(window.OnFileSaveAs());
    EXPECT_TRUE(app.document.undoBuffer->IsModified());
}

// A double click on a linked text opens the body diagram through the timer; back returns to the diagram.
TEST_F(DiagramFileTest, ADiagramLinkLeadsToTheBodyDiagramAndBack) {
    CLumasetApp app(scratch.path(), &dialogs);
    CMainFrame window(app);
    window.setDiagramReader(window.svgFileReader());
    ASSERT_TRUE(window.OpenSvgFile(totalDiagram));
    app.diagramHistory = {totalDiagram.c_str()};
    TextPrim* linked = nullptr;
    for (PrimNode* node = app.document.primList; node && !linked; node = node->next)
        if (node->prim->GetType() == PrimType_Text && !static_cast<TextPrim*>(node->prim)->linkUrl.empty())
            linked = static_cast<TextPrim*>(node->prim);
    ASSERT_NE(linked, nullptr);
    window.view()->focused = linked;
    // An unsaved edit is asked about first: Cancel stays on the drawing, No leaves it.
    addRecordedFigure(app);
    std::vector<UserDialogs::Answer> answers = {UserDialogs::Answer::Cancel, UserDialogs::Answer::No};
    int questions = 0;
    dialogs.yesNoCancel = [&](const std::string&, const std::string&) { return answers[questions++]; };
    window.view()->OnLButtonDblClk(0, QPoint(0, 0));
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(app.pendingDiagramPath(), "");
    EXPECT_EQ(app.diagramHistory.size(), 1u);
    window.view()->focused = linked;
    window.view()->OnLButtonDblClk(0, QPoint(0, 0));
    EXPECT_EQ(questions, 2);
    EXPECT_EQ(app.view.currentFile, totalDiagram); // nothing is opened at once
    window.OnTimer();
    const std::string body = fixtures + "/kelvane/project/prog_total_4.svg";
    EXPECT_EQ(app.view.currentFile, body);
    EXPECT_EQ(window.windowTitle(), "prog_total_4.svg - Vandor");
    EXPECT_NE(app.document.primList, nullptr);

    // Back is a command of the view menu.
    window.runCommand(AppCommand::DiagramBack);
    window.OnTimer();
    EXPECT_EQ(app.view.currentFile, totalDiagram);
    EXPECT_TRUE(messages.empty());
}

// The program opens the diagram named on its command line: it joins the recent files once it is read.
TEST(VandorProgramDiagram, OpensTheDiagramOfItsCommandLine) {
    AppScratch scratch;
    const std::string program = QCoreApplication::applicationDirPath().toStdString() + "/../../bin/vandor";
    if (!std::filesystem::exists(program))
        GTEST_SKIP() << "vandor is not built";
    QProcess vandor;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("VANDOR_HOME", QString::fromStdString(scratch / "home"));
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    vandor.setProcessEnvironment(environment);
    vandor.start(QString::fromStdString(program), {"-e", QString::fromStdString(totalDiagram)});
    ASSERT_TRUE(vandor.waitForStarted(10000));
    const std::string recent = scratch / "home/recent.ini";
    for (int i = 0; i < 1200 && readText(recent).find(totalDiagram) == std::string::npos; ++i)
        vandor.waitForFinished(50);
    EXPECT_EQ(vandor.state(), QProcess::Running);
    EXPECT_NE(readText(recent).find(totalDiagram), std::string::npos);
    vandor.terminate();
    vandor.waitForFinished(10000);
}
