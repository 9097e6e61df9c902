/*
 * Drives the main window from the outside: each window test builds an application object on a
 * scratch folder with scripted dialogs, puts a window on it, and then runs commands, sends keys or
 * calls the timer handler directly. Results are read back from the application's document, view,
 * model and session state, which window and test share, and from the messages the scripted dialogs
 * collect. Work that waits in that state, such as a pending diagram or a changed model, takes
 * effect only when the timer handler runs, so the tests set the state first and tick afterwards.
 * The last test instead starts the built program as a separate process and watches its working
 * folder.
 */
#include "app/CMainFrame.h"

#include "app/CCanvasView.h"
#include "app/CLumasetApp.h"
#include "simulation/CMonitorPropDlg.h"
#include "simulation/CSimGraphDlg.h"
#include "simulation/SimVarList.h"
#include "workbench/CModelGenerateDlg.h"

#include "AppTestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QtTest/QTest>

namespace {

// Flattens the menu bar into "menu/item" strings in display order. Only one level is read, and
// each top-level action must own a menu because its pointer is used unchecked. Item texts may
// contain slashes themselves, as in "画面表示(&V)/1/2倍表示(&h)", so the strings are for comparing whole,
// not for splitting.
QStringList menuEntries(CMainFrame& window) {
    QStringList entries;
    for (QAction* menu : window.menuBar()->actions())
        for (QAction* item : menu->menu()->actions())
            if (!item->isSeparator())
                entries << menu->text() + "/" + item->text();
    return entries;
}

// Visibility is asked of the action and not of its button widget, so the result is meaningful even
// while the window has never been shown.
QStringList visibleTips(QToolBar* bar) {
    QStringList tips;
    for (QAction* button : bar->actions())
        if (!button->isSeparator() && button->isVisible())
            tips << button->toolTip();
    return tips;
}

using MainFrameTest = MainWindowTest;

} // namespace

// The main menu is the Japanese one in both languages; the primitive bar and its tips follow the language.
TEST_F(MainFrameTest, MenusAreJapaneseInBothLanguagesAndTheToolTipsFollowTheLanguage) {
    // The comparison covers order as well as wording, so adding, moving or renaming a menu item
    // means editing this list. Separators are left out of it.
    const QStringList expected = {"ﾌｧｲﾙ(&F)/新規モデル作成(&N)",
                                  "ﾌｧｲﾙ(&F)/開く(&O)...",
                                  "ﾌｧｲﾙ(&F)/保存(&S)",
                                  "ﾌｧｲﾙ(&F)/名前をつけて保存(&A)...",
                                  "ﾌｧｲﾙ(&F)/モデルプロパティ(&M)",
                                  "ﾌｧｲﾙ(&F)/印刷(&P)",
                                  "ﾌｧｲﾙ(&F)/プリンタの設定(&P)",
                                  "ﾌｧｲﾙ(&F)/Vandorの終了(&X)",
                                  "編集(&E)/元に戻す(&U)",
                                  "編集(&E)/進む(&R)",
                                  "編集(&E)/切り取り(&T)",
                                  "編集(&E)/ｺﾋﾟｰ(&C)",
                                  "編集(&E)/貼り付け(&P)",
                                  "編集(&E)/削除(&D)",
                                  "編集(&E)/全て選択(&A)",
                                  "編集(&E)/画像をコピー(&H)",
                                  "画面表示(&V)/ファイル・バー(&T)",
                                  "画面表示(&V)/図形バー(&P)",
                                  "画面表示(&V)/関数ツリー(&F)",
                                  "画面表示(&V)/前の図面に戻る",
                                  "画面表示(&V)/等倍表示 (&1)",
                                  "画面表示(&V)/２倍表示 (&2)",
                                  "画面表示(&V)/1/2倍表示(&h)",
                                  "画面表示(&V)/1/4倍表示(&q)",
                                  "画面表示(&V)/背景を透明にする(&B)",
                                  "モデル生成(&M)/開始(&B)",
                                  "モデル生成(&M)/Define設定(&D)",
                                  "シミュレーション(&S)/シミュレーション設定",
                                  "シミュレーション(&S)/シミュレーション実行(&B)",
                                  "オプション(&O)/設定(&S)",
                                  "ﾍﾙﾌﾟ(&H)/Vandorについて(&A)..."};
    // The language is set after the application object exists but before the window is built, so
    // each pass needs a fresh pair; the window then creates its actions with that language already
    // in force.
    for (bool japanese : {true, false}) {
        CLumasetApp app(scratch.path(), &dialogs);
        app.view.japanese = japanese;
        CMainFrame window(app);
        EXPECT_EQ(menuEntries(window), expected);
        EXPECT_EQ(window.action(AppCommand::Undo)->shortcut(), QKeySequence("Ctrl+Z"));
        EXPECT_EQ(window.action(AppCommand::Delete)->shortcut(), QKeySequence(Qt::Key_Delete));
        if (japanese) {
            // The closing empty string is a visible entry without a tip. QAction falls back to its
            // text when no tip is set, so this entry has neither.
            EXPECT_EQ(visibleTips(window.primBar()),
                      (QStringList{"図形選択", "矩形枠付き文字作成", "矢印作成", "折れ線作成", "丸長方形作成",
                                   ""}));
            EXPECT_EQ(visibleTips(window.fileBar()),
                      (QStringList{"新規モデル作成", "開く", "上書き保存", "等倍表示", "２倍表示"}));
        } else {
            EXPECT_EQ(visibleTips(window.primBar()),
                      (QStringList{"Select and Edit", "Create Rectangle Text", "Create Arrow",
                                   "Create Cornered Line", "Create Round Rectangle", ""}));
            EXPECT_EQ(visibleTips(window.fileBar()),
                      (QStringList{"New Canvas", "Open", "Save", "Full Size", "Double Size Zoom"}));
        }
    }
}

// Counts the primitives before and after the key presses: an undo or a cut that got through would
// change the length of the list.
TEST_F(MainFrameTest, ClipboardAndUndoCommandsStayDisabledAndTheirKeysDoNothing) {
    CLumasetApp app(scratch.path(), &dialogs);
    CMainFrame window(app);
    window.show();
    addRecordedFigure(app);
    int count = 0;
    for (PrimNode* node = app.document.primList; node; node = node->next)
        ++count;
    // Refreshes the enabled states by hand, since the test does not wait for the window to do it.
    window.updateCommands();
    for (AppCommand command : {AppCommand::Undo, AppCommand::Redo, AppCommand::Cut, AppCommand::Copy, AppCommand::Paste})
        EXPECT_FALSE(window.action(command)->isEnabled()) << int(command);
    QTest::keyClick(window.view(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(window.view(), Qt::Key_X, Qt::ControlModifier);
    int after = 0;
    for (PrimNode* node = app.document.primList; node; node = node->next)
        ++after;
    EXPECT_EQ(after, count);
    EXPECT_TRUE(window.action(AppCommand::Save)->isEnabled()); // the drawing changed
}

// Walks one window through a sequence in which every step depends on the mode and stickiness left
// by the step before, so the order of the calls matters.
TEST_F(MainFrameTest, ToolsSetTheModeAndASecondQuickChoiceMakesACreationToolSticky) {
    CLumasetApp app(scratch.path(), &dialogs);
    CMainFrame window(app);
    EXPECT_FALSE(window.view()->toolArmed);
    window.runCommand(AppCommand::ToolArrow);
    EXPECT_TRUE(window.view()->toolArmed);
    EXPECT_EQ(window.toolMode(), ToolMode_Arrow);
    EXPECT_FALSE(window.isSticky());
    EXPECT_TRUE(window.action(AppCommand::ToolArrow)->isChecked());
    EXPECT_FALSE(window.action(AppCommand::ToolSelect)->isChecked());
    // The same creation tool again, directly after the first choice: the mode stays and the tool
    // turns sticky.
    window.runCommand(AppCommand::ToolArrow);
    EXPECT_TRUE(window.isSticky());
    // Selection is chosen twice as well, which shows that the repeat rule does not apply to it and
    // that the arrow's stickiness is gone.
    window.runCommand(AppCommand::ToolSelect);
    window.runCommand(AppCommand::ToolSelect);
    EXPECT_EQ(window.toolMode(), ToolMode_Select);
    EXPECT_FALSE(window.isSticky());
    window.runCommand(AppCommand::ToolRoundRectangle);
    EXPECT_EQ(window.toolMode(), ToolMode_RoundRectangle);
    EXPECT_FALSE(window.isSticky());
    EXPECT_FALSE(window.action(AppCommand::ToolRotate)->isVisible()); // rotate has no visible button
}

TEST_F(MainFrameTest, ViewMenuTogglesTheBarsAndTheWindowColourAndChecksTheZoom) {
    CLumasetApp app(scratch.path(), &dialogs);
    CMainFrame window(app);
    window.show();
    window.updateCommands();
    EXPECT_TRUE(window.action(AppCommand::FileBar)->isChecked());
    EXPECT_TRUE(window.action(AppCommand::Zoom100)->isChecked());
    EXPECT_FALSE(window.action(AppCommand::Zoom200)->isChecked());
    window.runCommand(AppCommand::FileBar);
    // isHidden reports the bar's own hidden flag, whereas isVisible would also depend on the
    // parent window.
    EXPECT_TRUE(window.fileBar()->isHidden());
    EXPECT_FALSE(window.action(AppCommand::FileBar)->isChecked());
    window.runCommand(AppCommand::PrimitiveBar);
    EXPECT_TRUE(window.primBar()->isHidden());
    window.runCommand(AppCommand::PrimitiveBar);
    EXPECT_FALSE(window.primBar()->isHidden());
    // Hiding and showing the whole bar must not bring back a button that is hidden individually.
    EXPECT_FALSE(window.action(AppCommand::ToolRotate)->isVisible());

    EXPECT_FALSE(app.view.windowColor);
    window.runCommand(AppCommand::TransparentBackground);
    EXPECT_TRUE(app.view.windowColor);
    EXPECT_TRUE(window.action(AppCommand::TransparentBackground)->isChecked());
    // The setting is already in the file while the window is still open, so it does not depend on
    // an orderly close.
    EXPECT_NE(readText(scratch / "vandor.ini").find("WindowColor"), std::string::npos);

    window.runCommand(AppCommand::Zoom25);
    // Zoom is held in percent, and the check mark moves from the old level to the new one.
    EXPECT_EQ(window.view()->zoom(), 25);
    EXPECT_TRUE(window.action(AppCommand::Zoom25)->isChecked());
    EXPECT_FALSE(window.action(AppCommand::Zoom100)->isChecked());
    // Printer setup has no handler and stays disabled.
    EXPECT_FALSE(window.action(AppCommand::PrinterSetup)->isEnabled());
}

// Calls OnTimer itself rather than waiting for the one-second interval, so each tick happens at a
// known point between the checks.
TEST_F(MainFrameTest, WorkbenchCommandsAndTheTimersHandOvers) {
    CLumasetApp app(scratch.path(), &dialogs);
    CMainFrame window(app);
    EXPECT_TRUE(window.timer()->isActive());
    EXPECT_EQ(window.timer()->interval(), 1000);

    // Without a model the generation is refused.
    window.runCommand(AppCommand::GenerateModel);
    // Comparing the whole vector also proves that there was exactly one message.
    EXPECT_EQ(messages, std::vector<std::string>{"BMﾌｧｲﾙを指定してください."});
    EXPECT_EQ(CModelGenerateDlg::instance(), nullptr);

    // A new model and its generated diagram in the same tick: the model's reset first, then the diagram
    // opens; marks made on it afterwards survive the following ticks.
    addRecordedFigure(app);
    // Everything up to the tick only prepares old state: a drawing, a pending diagram, a constant
    // block entry and a monitor named "before". The null block is never looked into; it just makes
    // the list non-empty so that its clearing can be seen.
    app.handOffGeneratedModel("/m/SVG/main_main.svg", "main.c");
    app.session.constantBlocks.push_back(nullptr);
    app.model.modelChanged = true;
    app.session.simVars->SetMonitor(SimVarFileLevel, "before", false);
    window.OnTimer();
    EXPECT_FALSE(app.model.modelChanged);
    ASSERT_NE(app.session.simVars, nullptr);
    // FindByName gives a negative index for an unknown name, so this means the old table's entry
    // is gone.
    EXPECT_LT(app.session.simVars->FindByName("before"), 0);
    EXPECT_EQ(app.document.primList, nullptr); // the old drawing went before the diagram opened
    EXPECT_EQ(app.view.currentFile, "/m/SVG/main_main.svg");
    EXPECT_EQ(app.lastPendingDiagramPath(), "/m/SVG/main_main.svg");
    // The pending path is used up by the tick, while the last one is still remembered; a path left
    // pending would be opened again on the next tick.
    EXPECT_EQ(app.pendingDiagramPath(), "");
    EXPECT_TRUE(app.session.constantBlocks.empty());
    EXPECT_EQ(window.windowTitle(), "main_main.svg - Vandor");

    // The pointer is kept to show that an idle tick leaves the very same table in place, and not
    // merely an equal one.
    SimVarList* vars = app.session.simVars;
    vars->SetMonitor(SimVarFileLevel, "level", false);
    window.OnTimer();
    EXPECT_EQ(app.session.simVars, vars);
    EXPECT_GE(vars->FindByName("level"), 0);
    EXPECT_EQ(app.view.currentFile, "/m/SVG/main_main.svg");

    // A model change on its own starts a new drawing and new simulation data.
    app.model.modelChanged = true;
    window.OnTimer();
    EXPECT_FALSE(app.model.modelChanged);
    EXPECT_NE(app.session.simVars, nullptr);
    EXPECT_LT(app.session.simVars->FindByName("level"), 0);
    EXPECT_EQ(app.view.currentFile, "");
    EXPECT_EQ(window.windowTitle(), "NoTitle - Vandor");
}

// A new model takes the simulation windows of the old one away: a graph left open would point into the
// table the new model replaces.
TEST_F(MainFrameTest, ANewModelClosesTheSimulationWindowsOfTheOldOne) {
    CLumasetApp app(scratch.path(), &dialogs);
    CMainFrame window(app);
    // The return value as a monitor with a shown graph, through its property window.
    auto monitorReturn = [&] {
        CMonitorPropDlg* monitor = CMonitorPropDlg::CreateInstance(&window, app.session);
        monitor->SetVariableKind(SimVarReturn);
        monitor->SetVariableName("return");
        monitor->Open();
        monitor->graphCheck()->setChecked(true);
        monitor->showCheck()->setChecked(true);
        monitor->Apply();
        return monitor;
    };
    // QPointer turns null when its object is destroyed, which lets the test tell a deleted window
    // from one that is only hidden.
    QPointer<CMonitorPropDlg> monitorWindow = monitorReturn();
    QPointer<CSimGraphDlg> graph = app.session.simVars->GetGraph(app.session.simVars->FindByName("return"));
    ASSERT_TRUE(graph);
    EXPECT_TRUE(graph->isVisible());

    app.model.modelChanged = true;
    window.OnTimer();
    // Objects released with deleteLater survive until the event loop handles their deletion. No
    // loop runs here, so the pending deletions of all objects are delivered by hand before the
    // pointers are checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(graph.isNull());
    EXPECT_TRUE(monitorWindow.isNull());
    EXPECT_EQ(CMonitorPropDlg::Instance(), nullptr);
    EXPECT_EQ(app.session.simVars->Count(), 0);

    // The next model's graph hides through its own table.
    monitorReturn()->close();
    graph = app.session.simVars->GetGraph(app.session.simVars->FindByName("return"));
    ASSERT_TRUE(graph);
    graph->closeButton()->click();
    EXPECT_FALSE(app.session.simVars->IsGraphShown(app.session.simVars->FindByName("return")));
}

// A drawing that cannot be read is reported; the program goes on with the drawing it had.
TEST_F(MainFrameTest, AReaderErrorIsShownAndTheProgramGoesOn) {
    CLumasetApp app(scratch.path(), &dialogs);
    CMainFrame window(app);
    addRecordedFigure(app);
    app.view.currentFile = "/m/SVG/a.svg";
    // Stands in for real file reading. It throws before touching the document, so the old drawing
    // can survive only if the window has not cleared it beforehand; for other paths an emptied
    // document marks a successful read.
    window.setDiagramReader([](CLumasetApp& reading, const std::string& path) {
        if (path.ends_with("broken.svg"))
            throw std::runtime_error("broken.svg: not a drawing");
        reading.document.ClearDocument();
    });
    app.setPendingDiagram("/m/SVG/broken.svg");
    // The exception must end inside the tick. Its text becomes the message, and both the file name
    // and the drawing stay as they were.
    window.OnTimer();
    EXPECT_EQ(messages, std::vector<std::string>{"broken.svg: not a drawing"});
    EXPECT_EQ(app.view.currentFile, "/m/SVG/a.svg");
    EXPECT_NE(app.document.primList, nullptr);
    EXPECT_TRUE(window.timer()->isActive());

    // The same window opens a good file after the failure, and only then do the name, the title
    // and the document change.
    EXPECT_TRUE(window.OpenSvgFile("/m/SVG/b.svg"));
    EXPECT_EQ(app.view.currentFile, "/m/SVG/b.svg");
    EXPECT_EQ(window.windowTitle(), "b.svg - Vandor");
    EXPECT_EQ(app.document.primList, nullptr);
}

// Cancel keeps the program and its timer running; later hand-overs still open.
TEST_F(MainFrameTest, CloseQuestionCancelKeepsTheWindowAndItsTimerDiscardCloses) {
    CLumasetApp app(scratch.path(), &dialogs);
    CMainFrame window(app);
    window.show();
    addRecordedFigure(app);
    std::vector<std::string> questions;
    // Captured by reference, so assigning a new value changes what the next close is told without
    // installing another handler.
    UserDialogs::Answer answer = UserDialogs::Answer::Cancel;
    dialogs.yesNoCancel = [&](const std::string& text, const std::string&) {
        questions.push_back(text);
        return answer;
    };
    // QWidget::close returns false when the close event is ignored, which is how the Cancel answer
    // becomes visible.
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.timer()->isActive());
    EXPECT_EQ(questions, std::vector<std::string>{"Do you save edited contents?"});
    app.setPendingDiagram("/m/SVG/f.svg");
    window.OnTimer();
    EXPECT_EQ(app.view.currentFile, "/m/SVG/f.svg");

    // Yes without a way to save keeps the program running too.
    answer = UserDialogs::Answer::Yes;
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.timer()->isActive());

    // No gives up the changes: the window closes, the timer stops and the document is emptied. The
    // three recorded questions match the three closes, so opening the diagram on the tick in
    // between asked nothing.
    answer = UserDialogs::Answer::No;
    EXPECT_TRUE(window.close());
    EXPECT_FALSE(window.timer()->isActive());
    EXPECT_EQ(app.document.primList, nullptr);
    EXPECT_EQ(questions.size(), 3u);
}

TEST_F(MainFrameTest, AnUnchangedDrawingClosesWithoutAQuestion) {
    CLumasetApp app(scratch.path(), &dialogs);
    app.view.japanese = true;
    CMainFrame window(app);
    window.show();
    int asked = 0;
    // Cancel is the answer that would keep the window open, so an unwanted question fails both the
    // close and the counter.
    dialogs.yesNoCancel = [&](const std::string&, const std::string&) {
        ++asked;
        return UserDialogs::Answer::Cancel;
    };
    EXPECT_TRUE(window.close());
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(std::filesystem::exists(scratch / "vandor.ini"));
}

TEST_F(MainFrameTest, F1AloneOpensTheHelpPageAlsoFromADialog) {
    CLumasetApp app(scratch.path(), &dialogs);
    CMainFrame window(app);
    window.show();
    std::vector<std::string> opened;
    dialogs.page = [&](const std::string& address) {
        opened.push_back(address);
        return true;
    };
    QTest::keyClick(window.view(), Qt::Key_F1);
    QTest::keyClick(window.view(), Qt::Key_F1, Qt::ShiftModifier);
    QTest::keyClick(window.view(), Qt::Key_F1, Qt::ControlModifier);
    QDialog dialog(&window);
    QLineEdit* edit = new QLineEdit(&dialog);
    // exec blocks until the dialog ends, so the key press is queued beforehand and runs inside the
    // dialog's own event loop; reject then lets exec return.
    QTimer::singleShot(0, &dialog, [&] {
        QTest::keyClick(edit, Qt::Key_F1);
        dialog.reject();
    });
    dialog.exec();
    // The handler refers to the local vector, while the dialogs object outlives this function, so
    // it is taken out before the vector goes away.
    dialogs.page = nullptr;
    // Four presses give two pages: the plain F1 in the view and the one in the dialog. The Shift
    // and Ctrl variants add none.
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], opened[1]);
    EXPECT_TRUE(opened[0].ends_with("/html/Lumaset.htm")) << opened[0];
    EXPECT_TRUE(std::filesystem::exists(opened[0])); // delivered with the program
    EXPECT_EQ(opened[0].front(), '/');
}

// Without a browser to start, F1 says which page it could not open instead of doing nothing.
TEST_F(MainFrameTest, F1WithoutABrowserNamesThePage) {
    CLumasetApp app(scratch.path(), &dialogs);
    CMainFrame window(app);
    window.show();
    // getenv may return null, and a std::string must not be built from a null pointer.
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    // An empty folder as the only search path makes the lookup of xdg-open fail even on machines
    // that have it installed.
    const std::string noTools = scratch / "no-tools";
    std::filesystem::create_directories(noTools);
    setenv("PATH", noTools.c_str(), 1);
    QTest::keyClick(window.view(), Qt::Key_F1);
    // Put back before the assertions, since a failing ASSERT leaves the function at once and later
    // tests share this process's environment.
    setenv("PATH", path.c_str(), 1);
    ASSERT_EQ(messages.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // the slash at its end shows that an absolute path follows.
    EXPECT_EQ(messages[0].rfind("The help page cannot be opened (no xdg-open to start a browser): /", 0), 0u)
        << messages[0];
    EXPECT_TRUE(messages[0].ends_with("/html/Lumaset.htm")) << messages[0];
}

// The program itself starts offscreen and makes its working folder, script and settings.
TEST(VandorProgram, StartsAndMakesItsWorkingFolder) {
    AppScratch scratch;
    std::string program = QCoreApplication::applicationDirPath().toStdString() + "/../../bin/vandor";
    if (!std::filesystem::exists(program))
        GTEST_SKIP() << "vandor is not built";
    QProcess vandor;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Points the program at the scratch folder, and the offscreen platform lets it run without a
    // display.
    environment.insert("VANDOR_HOME", QString::fromStdString(scratch / "home"));
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    vandor.setProcessEnvironment(environment);
    vandor.start(QString::fromStdString(program), {"-e"});
    ASSERT_TRUE(vandor.waitForStarted(10000));
    // The script may be seen between its creation and its writing: wait for its text.
    auto scriptWritten = [&] {
        return readText(scratch / "home/prepexp.sh").find("gcc -E -C -P -nostdinc -undef") !=
               std::string::npos;
    };
    // Polls for at most 200 x 50 ms, about ten seconds. waitForFinished serves as the pause and
    // does not sit out its time once the process has ended, so an early exit shows up quickly in
    // the state check below.
    for (int i = 0; i < 200 && !scriptWritten(); ++i)
        vandor.waitForFinished(50);
    EXPECT_EQ(vandor.state(), QProcess::Running);
    EXPECT_TRUE(scriptWritten());
    // Asks the process to quit and gives it up to ten seconds, so that it is normally gone before
    // the scratch folder is cleaned up.
    vandor.terminate();
    vandor.waitForFinished(10000);
}
