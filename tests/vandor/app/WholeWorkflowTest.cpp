// The whole workflow, offscreen, with the real analyser and gcc: a model is made from a small C project
// and generated (all files), the tree opens the function's diagram, an input and a monitor are marked,
// the simulation is built and run from the main window's commands and its values arrive.
#include "app/CCanvasView.h"
#include "app/CFuncTreeDlg.h"
#include "app/CLumasetApp.h"
#include "app/CMainFrame.h"
#include "editor/TextPrim.h"
#include "simulation/CSimRunDlg.h"
#include "simulation/CSimSettingDlg.h"
#include "simulation/MailslotReader.h"
#include "simulation/SimVarList.h"
#include "workbench/CModelGenerateDlg.h"
#include "workbench/ModelGeneration.h"
#include "workbench/ModelSettingsFile.h"
#include "workbench/ModelSetup.h"

#include "AppTestSupport.h"
#include "CommandTestSupport.h"
#include "EventLoopWait.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest/QTest>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <mutex>

namespace fs = std::filesystem;

namespace {

// The generation and the simulation take longer than a window or a box.
constexpr int longStep = 120000;

int itemWithText(const CFuncTreeDlg& tree, const std::string& text, int parent) {
    for (size_t i = 0; i < tree.items().size(); ++i)
        if (tree.items()[i].text == text && tree.items()[i].parent == parent)
            return int(i);
    return -1;
}

} // namespace

TEST(WholeWorkflow, FromACProjectToSimulatedValues) {
#ifndef KELVANE_EXE
    GTEST_SKIP() << "the analyser is not built";
#else
    if (!fs::exists(KELVANE_EXE) || !fs::exists("/usr/bin/gcc"))
        GTEST_SKIP() << "the analyser or gcc is missing";
    AppScratch scratch;
    fs::create_directories(scratch.path());
    fs::permissions(scratch.path(), fs::perms::owner_all, fs::perm_options::replace);
    const std::string runtime = scratch / "runtime";
    fs::create_directory(runtime);
    fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    const std::string source = scratch / "src";
    fs::create_directories(source);
    fs::copy(std::string(FIXTURE_DIR) + "/vandor/simulation/project", source);
    fs::create_directories(scratch / "models");

    TestDialogs dialogs;
    auto shown = [&](const std::string& text) {
        const std::vector<std::string> boxes = dialogs.recorded();
        return std::count(boxes.begin(), boxes.end(), text);
    };
    {
        CLumasetApp app(scratch / "work", &dialogs);
        app.tools.kelvanePath = KELVANE_EXE;
        app.tools.editorPath = "/bin/true";
        CMainFrame window(app);
        window.setDiagramReader(window.svgFileReader());
        window.resize(1000, 700);
        window.show();

        // The model, as the model dialog saves it.
        ModelSettingsData settings;
        settings.modelName = "tank";
        settings.modelFolder = scratch / "models";
        settings.sourceFolder = source;
        ModelSaveResult saved = saveModel(app.model, settings, true, false);
        ASSERT_EQ(saved.outcome, ModelSaveOutcome::Saved) << saved.message;
        const std::string model = scratch / "models/tank";

        // Generation of all files from the menu; the main diagram opens through the timer.
        window.runCommand(AppCommand::GenerateModel);
        CModelGenerateDlg* generation = CModelGenerateDlg::instance();
        ASSERT_NE(generation, nullptr);
        generation->fileCombo()->setCurrentText(allFilesChoice);
        saveShot(*generation, "workflow-1-generation.png");
        generation->startGeneration();
        ASSERT_TRUE(
            waitFor([&] { return app.view.currentFile == CString(model + "/SVG/main_main.svg"); }, longStep))
            << app.view.currentFile.str();
        saveShot(window, "workflow-2-main-diagram.png");

        // A double click on a linked text opens the body diagram; back returns to the main diagram.
        TextPrim* link = nullptr;
        for (PrimNode* node = app.document.primList; node && !link; node = node->next)
            if (node->prim->GetType() == PrimType_Text &&
                !static_cast<TextPrim*>(node->prim)->linkUrl.empty())
                link = static_cast<TextPrim*>(node->prim);
        ASSERT_NE(link, nullptr);
        const std::string body = fs::path(link->linkUrl).filename().string();
        int left = 0, top = 0, right = 0, bottom = 0;
        link->GetFrameBox(left, top, right, bottom);
        CCanvasView* view = window.view();
        view->verticalScrollBar()->setValue(std::max(0, top - 100));
        view->horizontalScrollBar()->setValue(std::max(0, left - 100));
        const QPoint at((left + right) / 2 - view->horizontalScrollBar()->value(),
                        (top + bottom) / 2 - view->verticalScrollBar()->value());
        QWidget* port = view->viewport();
        QTest::mouseClick(port, Qt::LeftButton, {}, at);
        QMouseEvent doubleClick(QEvent::MouseButtonDblClick, at, port->mapToGlobal(at), Qt::LeftButton,
                                Qt::LeftButton, {});
        QApplication::sendEvent(port, &doubleClick);
        QTest::mouseRelease(port, Qt::LeftButton, {}, at);
        ASSERT_TRUE(
            waitFor([&] { return fs::path(app.view.currentFile.str()).filename() == body; }, longStep))
            << app.view.currentFile.str() << " " << body;
        saveShot(window, "workflow-2b-body-diagram.png");
        view->FollowDiagramBack();
        ASSERT_TRUE(
            waitFor([&] { return app.view.currentFile == CString(model + "/SVG/main_main.svg"); }, longStep));

        // The tree: calls hang under their callers, file by file.
        window.runCommand(AppCommand::FunctionTree);
        CFuncTreeDlg* tree = CFuncTreeDlg::instance();
        ASSERT_NE(tree, nullptr);
        int mainFile = itemWithText(*tree, "main.c", 0);
        int tankFile = itemWithText(*tree, "tank.c", 0);
        ASSERT_GT(mainFile, 0);
        ASSERT_GT(tankFile, 0);
        int mainFunction = -1;
        for (size_t i = 0; i < tree->items().size(); ++i)
            if (tree->items()[i].parent == mainFile && tree->items()[i].text.rfind("main(", 0) == 0)
                mainFunction = int(i);
        ASSERT_GT(mainFunction, 0);
        int tankStep = -1, call = -1;
        for (size_t i = 0; i < tree->items().size(); ++i) {
            if (tree->items()[i].parent == tankFile && tree->items()[i].text.rfind("tank_step(", 0) == 0)
                tankStep = int(i);
            if (tree->items()[i].parent == mainFunction && tree->items()[i].text.rfind("tank_step(", 0) == 0)
                call = int(i);
        }
        ASSERT_GT(tankStep, 0);
        EXPECT_GT(call, 0);

        // A double click opens the function's diagram and makes it the function under test.
        emit tree->tree()->itemDoubleClicked(tree->widgetItem(tankStep), 0);
        ASSERT_TRUE(waitFor(
            [&] { return app.view.currentFile == CString(model + "/SVG/tank_tank_step.svg"); }, longStep));
        EXPECT_EQ(app.session.simFunction, "tank_step");
        EXPECT_EQ(app.session.simSourceFile, "tank.c");
        EXPECT_NE(app.document.primList, nullptr);
        saveShot(window, "workflow-3-function-diagram.png");

        // An input and a monitor; the simulation is built and run from the menus.
        app.session.simEnd = 10000;
        app.session.simVars->SetInput(SimVarParameter, "inflow", 0.0, 1.0, "x");
        app.session.simVars->SetMonitor(SimVarFileLevel, "level", false);
        app.session.compilerBatPath = app.tools.workingPath("__vandor_compiler.sh");
        app.session.linkerBatPath = app.tools.workingPath("__vandor_linker.sh");
        CSimSettingDlg* settingsDialog = nullptr;
        QTimer::singleShot(0, [&] {
            settingsDialog = qobject_cast<CSimSettingDlg*>(QApplication::activeModalWidget());
            if (!settingsDialog)
                return;
            settingsDialog->compilerEdit()->setText("/usr/bin/gcc");
            settingsDialog->buildButton()->click();
            saveShot(*settingsDialog, "workflow-4-simulation-settings.png");
            settingsDialog->done(QDialog::Accepted);
        });
        window.runCommand(AppCommand::SimulationSettings);
        ASSERT_NE(settingsDialog, nullptr);
        ASSERT_EQ(shown("シミュレーション用実行ファイルの生成に成功しました"), 1);

        window.runCommand(AppCommand::SimulationRun);
        CSimRunDlg* run = CSimRunDlg::Instance();
        ASSERT_NE(run, nullptr);
        run->runButton()->click();
        // The end of the run is reported when the program ends; its last samples may still be on their way
        // from the mailslot to the table.
        auto level = [&] { return app.session.simVars->GetValue(app.session.simVars->FindByName("level")); };
        waitFor(
            [&] {
                return shown("シミュレーションを完了しました") == 1 &&
                       MailslotReader::PendingSamples() == 0 && level() == 100.0;
            },
            60000);
        EXPECT_EQ(shown("シミュレーションを完了しました"), 1);
        QApplication::processEvents();
        EXPECT_EQ(level(), 100.0);
        saveShot(*run, "workflow-5-run.png");
        run->OnEnd();
        MailslotReader::Shutdown();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CFuncTreeDlg::destroy();
    }
#endif
}
