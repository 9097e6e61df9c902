// The workbench's windows, offscreen: what they write, and screenshots of them in GUI_SHOT_DIR.
#include "app/CLumasetApp.h"
#include "workbench/CDefineSettingDlg.h"

#include "workbench/CModelGenerateDlg.h"
#include "workbench/CModelPropDlg.h"
#include "workbench/CProgressDlg.h"

#include "TestDialogs.h"
#include "WorkbenchTestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <mutex>

namespace {

// The widget is brought to its preferred size first, so that the picture does not depend on how
// the test left it. A picture that cannot be saved fails the test.
void saveShot(QWidget& widget, const char* name) {
    std::filesystem::create_directories(GUI_SHOT_DIR);
    widget.adjustSize();
    EXPECT_TRUE(widget.grab().save(QString::fromUtf8(GUI_SHOT_DIR) + "/" + name));
}

// Runs the event loop until the condition holds or the time is up.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 60000) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        // The time is looked at between rounds of events, so a slow handler can run past the
        // limit.
        if (timer.elapsed() > timeoutMs)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        // Called outside a running event loop, processEvents leaves objects marked by deleteLater
        // alive. Without this line, windows that delete themselves would stay and waits for their
        // instance() to become null would time out.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

// Gives each test its own scratch folder, an application working in it and dialogs that record
// messages instead of showing them.
class WorkbenchDialogs : public testing::Test {
protected:
    void SetUp() override {
        app = std::make_unique<CLumasetApp>(folder / "work", &dialogs);
        // Copies the files directly in the fixture project, so that a test works on its own
        // sources and not on the shared ones.
        std::filesystem::copy(FIXTURE_DIR "/vandor/workbench/project", folder / "src");
    }
    void TearDown() override {
        // The windows refer to the application and the dialogs, so they must be gone before the
        // members are destroyed. A window left open costs the full 20 s here but does not fail the
        // test.
        waitUntil([] { return !CModelGenerateDlg::instance() && !CProgressDlg::instance(); }, 20000);
    }

    // Fills every field a new model needs. The outline has two lines, which are stored as outline0
    // and outline1.
    void fillNewModel(CModelPropDlg& dialog, const std::string& name) {
        dialog.modelFolderEdit()->setText(QString::fromStdString(folder / "models"));
        dialog.modelNameEdit()->setText(QString::fromStdString(name));
        dialog.sourceFolderEdit()->setText(QString::fromStdString(folder / "src"));
        dialog.outlineEdit()->setPlainText(QStringLiteral("ポンプ制御\nsecond line"));
    }

    std::vector<std::string> recorded() { return dialogs.recorded(); }

    // The order matters: members are destroyed from the last to the first, so the application goes
    // before the dialogs it points to and before the folder it works in.
    ScratchFolder folder;
    TestDialogs dialogs;
    std::unique_ptr<CLumasetApp> app;
};

} // namespace

TEST_F(WorkbenchDialogs, ModelSettingsCreateANewModel) {
    // True asks for a new model; the tests that edit an existing one pass false.
    CModelPropDlg dialog(nullptr, *app, true);
    dialog.show();
    EXPECT_TRUE(dialog.flowchartRadio()->isChecked());
    // A new model starts in flowchart form, where the Simulink controls cannot be used.
    EXPECT_FALSE(dialog.simulinkRadio()->isEnabled());
    EXPECT_FALSE(dialog.makeMdlCheck()->isEnabled());
    EXPECT_FALSE(dialog.simulinkFolderEdit()->isEnabled());

    // Incomplete: nothing happens. A name that is no folder name: refused with a message.
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    // Joined to the model folder, this name would lead out of it, to "escape" in the scratch
    // folder.
    fillNewModel(dialog, "../escape");
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    // Exactly one message after two refused attempts: the incomplete form was turned down
    // silently, the bad name with a text.
    EXPECT_EQ(recorded(), std::vector<std::string>{"モデル名にはフォルダ名を一つだけ指定してください."});
    EXPECT_FALSE(fileExists(folder / "escape"));

    fillNewModel(dialog, "pump");
    saveShot(dialog, "model-settings.png");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const std::string model = folder / "models/pump";
    // The settings file is compared whole, including the options this dialog does not set in the
    // test, which are written with their defaults.
    EXPECT_EQ(
        readFile(model + "/pump.bm"),
        "[modelName]\nNAME=pump\n[modelFolder]\nDIR=" + folder / "models" +
            "\n[sourceFolder]\nDIR=" + folder / "src" +
            "\n[simulinkModelFolder]\nDIR=\n"
            "[deleteUnnecessaryVariable]\nOnly Constant=off\nExcept Array=off\nAll=off\n"
            "[combination of if statement]\npermition=off\nprohibition=on\n"
            "[combination of for statement]\npermition=off\nprohibition=on\n"
            "[optimization of operation]\npermition=off\nprohibition=on\n"
            "[optimization of array]\npermition=off\nprohibition=on\n"
            "[substitute of if statement]\npermition=off\nprohibition=on\n"
            "[outline]\nline=2\noutline0=ポンプ制御\noutline1=second line\n[Disp Format]\nFSimulink=off\n");
    for (const char* sub : {"SVG", "WORK", "TEMP", "CONST"})
        EXPECT_TRUE(std::filesystem::is_directory(model + "/" + sub)) << sub;
    // A new model gets the empty header, without a line end behind #endif.
    EXPECT_EQ(readFile(model + "/TEMP/__vandor_define.h"),
              "#ifndef __VANDOR_DEFINE_H\n#define __VANDOR_DEFINE_H\n#endif");
    // The application's current model is updated as well as the file, since the windows that
    // follow read it from there.
    EXPECT_EQ(app->model.modelName, "pump");
    EXPECT_EQ(app->model.sourceFolder, folder / "src");
    EXPECT_TRUE(app->model.modelChanged);

    // OK goes on to the generation window, which lists ALL and the C files in sorted order.
    CModelGenerateDlg* generate = CModelGenerateDlg::instance();
    // Asserted, because the window is used right below.
    ASSERT_NE(generate, nullptr);
    ASSERT_EQ(generate->fileCombo()->count(), 3);
    EXPECT_EQ(generate->fileCombo()->itemText(0), "ALL");
    EXPECT_EQ(generate->fileCombo()->itemText(1), "calc.c");
    EXPECT_EQ(generate->fileCombo()->itemText(2), "main.c");
    // Opening the window again returns the one that is already there.
    EXPECT_EQ(CModelGenerateDlg::open(nullptr, *app), generate);
    saveShot(*generate, "model-generation.png");
    generate->close();

    // Editing the model without a new name keeps the Define header; the dialog shows what was stored.
    writeFile(model + "/TEMP/__vandor_define.h", "edited");
    // False opens the current model: the dialog finds its settings file through the folder and
    // name kept in the application.
    CModelPropDlg edit(nullptr, *app, false);
    EXPECT_EQ(edit.modelNameEdit()->text(), "pump");
    EXPECT_EQ(edit.outlineEdit()->toPlainText(), QStringLiteral("ポンプ制御\nsecond line"));
    EXPECT_TRUE(edit.flowchartRadio()->isChecked());
    edit.accept();
    // The header was overwritten with "edited" above; an empty one here would mean that OK had
    // treated the model as new and lost the user's rows.
    EXPECT_EQ(readFile(model + "/TEMP/__vandor_define.h"), "edited");
}

TEST_F(WorkbenchDialogs, SimulinkFormEnablesTheModelFolder) {
    ModelSettingsData settings;
    settings.modelName = "pump";
    settings.modelFolder = folder / "models";
    settings.sourceFolder = folder / "src";
    settings.simulinkModelFolder = folder / "mdl";
    settings.fSimulink = true;
    // The folder of the model must exist before its settings file can be written into it.
    std::filesystem::create_directories(folder / "models/pump");
    writeModelSettings(folder / "models/pump/pump.bm", settings);
    // The application is pointed at the model by hand. The form is not set here: it is known from
    // the settings file alone.
    app->model.modelFolder = settings.modelFolder;
    app->model.modelName = "pump";
    app->model.sourceFolder = settings.sourceFolder;
    app->model.simulinkModelFolder = settings.simulinkModelFolder;
    CModelPropDlg dialog(nullptr, *app, false);
    EXPECT_TRUE(dialog.simulinkRadio()->isChecked());
    // Checked but disabled: the form is shown and cannot be changed through this button.
    EXPECT_FALSE(dialog.simulinkRadio()->isEnabled());
    EXPECT_TRUE(dialog.makeMdlCheck()->isEnabled());
    EXPECT_TRUE(dialog.makeMdlCheck()->isChecked());
    EXPECT_TRUE(dialog.simulinkFolderEdit()->isEnabled());
    // Clicking unchecks the box, which disables the folder field. On OK the folder is then stored
    // empty, although the settings held one before.
    dialog.makeMdlCheck()->click();
    EXPECT_FALSE(dialog.simulinkFolderEdit()->isEnabled());
    dialog.accept();
    EXPECT_NE(readFile(folder / "models/pump/pump.bm").find("[simulinkModelFolder]\nDIR=\n"),
              std::string::npos);
    // Giving up the model folder does not change the form: it is still stored as Simulink.
    EXPECT_NE(readFile(folder / "models/pump/pump.bm").find("FSimulink=on\n"), std::string::npos);
    // Closed here if it has opened, since TearDown would otherwise wait out its 20 s for it.
    if (CModelGenerateDlg* generate = CModelGenerateDlg::instance())
        generate->close();
}

TEST_F(WorkbenchDialogs, DefineSettingsEditTheHeader) {
    app->model.modelFolder = folder / "models";
    app->model.modelName = "pump";
    // The dialog looks for the header in the TEMP folder of the current model, so it is put there
    // before the dialog is built.
    writeFile(folder / "models/pump/TEMP/__vandor_define.h",
              "#ifndef __VANDOR_DEFINE_H\n#define __VANDOR_DEFINE_H\n#define\tN\t10\ntypedef\tunsigned "
              "int\tUINT;\n#endif\n");
    CDefineSettingDlg dialog(nullptr, app->model, dialogs);
    dialog.show();
    QTableWidget* macros = dialog.macroGrid();
    QTableWidget* types = dialog.typeGrid();
    // Asserted before the cells are read, since item() gives null for a cell that is not there.
    ASSERT_EQ(macros->rowCount(), 1);
    EXPECT_EQ(macros->item(0, 0)->text(), "N");
    EXPECT_EQ(macros->item(0, 1)->text(), "10");
    EXPECT_EQ(types->item(0, 0)->text(), "unsigned int");
    EXPECT_EQ(types->item(0, 1)->text(), "UINT");

    // Paste two rows below the first: the grid grows by the add button first.
    CDefineSettingDlg::addRow(macros);
    // The second added row takes the second pasted one: with the row read from the file the grid
    // now has three.
    CDefineSettingDlg::addRow(macros);
    QApplication::clipboard()->setText("LIMIT\t100\r\nDEBUG\t\r\n");
    // The paste starts at the current cell, so LIMIT lands in row 1 and DEBUG in row 2, and row 0
    // keeps N.
    macros->setCurrentCell(1, 0);
    CDefineSettingDlg::pasteClipboard(macros);
    EXPECT_EQ(macros->item(1, 0)->text(), "LIMIT");
    EXPECT_EQ(macros->item(1, 1)->text(), "100");
    EXPECT_EQ(macros->item(2, 0)->text(), "DEBUG");
    macros->clearSelection();
    // Top, left, bottom, right, all inclusive: rows 0 and 1 with both columns.
    macros->setRangeSelected(QTableWidgetSelectionRange(0, 0, 1, 1), true);
    CDefineSettingDlg::copySelection(macros);
    // Copied rows are separated by a lone CR with none at the end, unlike the CR LF rows pasted
    // above.
    EXPECT_EQ(QApplication::clipboard()->text(), "N\t10\rLIMIT\t100");

    CDefineSettingDlg::addRow(types);
    // The grid takes ownership of the items set into it.
    types->setItem(1, 0, new QTableWidgetItem("unsigned char"));
    types->setItem(1, 1, new QTableWidgetItem("BYTE"));
    saveShot(dialog, "define-settings.png");
    dialog.accept();
    // DEBUG has an empty value, so its line ends after the name without a second tab.
    EXPECT_EQ(readFile(folder / "models/pump/TEMP/__vandor_define.h"),
              "#ifndef __VANDOR_DEFINE_H\n#define __VANDOR_DEFINE_H\n#define\tN\t10\n#define\tLIMIT\t100\n"
              "#define\tDEBUG\ntypedef\tunsigned int\tUINT;\ntypedef\tunsigned char\tBYTE;\n#endif\n");
    EXPECT_TRUE(recorded().empty());

    // Deleting the only row empties it; an incomplete row ends its list with a message.
    CDefineSettingDlg again(nullptr, app->model, dialogs);
    CDefineSettingDlg::clearGrid(again.macroGrid());
    CDefineSettingDlg::deleteRow(again.macroGrid());
    EXPECT_EQ(again.macroGrid()->rowCount(), 1);
    // A value without a name makes the row incomplete.
    again.macroGrid()->setItem(0, 1, new QTableWidgetItem("5"));
    again.accept();
    EXPECT_EQ(recorded(), std::vector<std::string>{"この場所には入力できません"});
    // The header is written in spite of the message: the macro list ends before the incomplete row
    // and is empty, while the types are kept in full.
    EXPECT_EQ(readFile(folder / "models/pump/TEMP/__vandor_define.h"),
              "#ifndef __VANDOR_DEFINE_H\n#define __VANDOR_DEFINE_H\ntypedef\tunsigned int\tUINT;\n"
              "typedef\tunsigned char\tBYTE;\n#endif\n");
}

// Stopped, the converter writes no model: the window says so, and that the model of an earlier run, which
// stays where it was as does the user's own backup beside it, does not match the new diagrams.
TEST_F(WorkbenchDialogs, ProgressWindowStopsTheConverter) {
    std::filesystem::create_directories(folder / "svg");
    writeFile(folder / "x.mdl", "Model { Name \"earlier\" }\n");
    writeFile(folder / "x.mdl.old", "the user's backup\n");
    // Loops until the stop file appears, so the window stays in its running state for as long as
    // the checks need.
    writeScript(folder / "fake-tolvern",
                "while [ ! -e killtolvern ]; do sleep 0.05; done\necho stopped > out\n");
    CProgressDlg* progress = CProgressDlg::create(nullptr, dialogs);
    ASSERT_NE(progress, nullptr);
    // There is one progress window at a time. A second request gets null, not the open window as
    // with the generation window.
    EXPECT_EQ(CProgressDlg::create(nullptr, dialogs), nullptr);
    progress->show();
    progress->startConverter(
        ConverterRequest{app->tools.programFolder, folder / "fake-tolvern", folder / "svg", folder / "x.mdl"});
    EXPECT_EQ(progress->text(), QStringLiteral("MDL変換処理を実行中です ..."));
    saveShot(*progress, "progress.png");
    // The close box does nothing while the converter runs.
    progress->close();
    // If closing worked here, the window would be gone while its converter went on.
    EXPECT_TRUE(progress->isVisible());
    QPushButton* stop = progress->findChild<QPushButton*>();
    ASSERT_NE(stop, nullptr);
    stop->click();
    // The window deletes itself once the converter has ended, so the pointer must not be used
    // after this wait.
    ASSERT_TRUE(waitUntil([] { return CProgressDlg::instance() == nullptr; }, 10000));
    EXPECT_EQ(readFile(folder / "work/out"), "stopped\n");
    EXPECT_TRUE(fileExists(folder / "work/killtolvern"));
    EXPECT_FALSE(fileExists(folder / "work/input_files"));
    // The message may come after the window has gone, so it is waited for separately.
    ASSERT_TRUE(waitUntil([&] { return !recorded().empty(); }, 10000));
    // Two parts in one message: no model was written, and the file at that path is the earlier
    // one, which no longer fits the diagrams.
    EXPECT_EQ(recorded(), std::vector<std::string>{"MDL変換を中止しました。モデル " + folder / "x.mdl" +
                                                   " は書き込まれていません。\n" + folder / "x.mdl" +
                                                   " は前回のモデルのままです。今の図とは合いません。\n"});
    EXPECT_EQ(readFile(folder / "x.mdl"), "Model { Name \"earlier\" }\n");
    EXPECT_EQ(readFile(folder / "x.mdl.old"), "the user's backup\n");
}

#if defined(KELVANE_EXE) && defined(TOLVERN_EXE)
// Runs the whole chain with the real programs, so it is built where the paths of both are defined.
TEST_F(WorkbenchDialogs, GenerationFromTheWindowOpensTheMainDiagramAndMakesTheModel) {
    // The environment can name other programs to test; an empty variable counts as unset and the
    // built-in path is used.
    const char* kelvane = std::getenv("VANDOR_TEST_KELVANE");
    const char* tolvern = std::getenv("VANDOR_TEST_TOLVERN");
    app->tools.kelvanePath = kelvane && *kelvane ? kelvane : KELVANE_EXE;
    app->tools.tolvernPath = tolvern && *tolvern ? tolvern : TOLVERN_EXE;
    ModelSettingsData settings;
    settings.modelName = "pump";
    settings.modelFolder = folder / "models";
    settings.sourceFolder = folder / "src";
    settings.simulinkModelFolder = folder / "mdl";
    app->model.modelFolder = settings.modelFolder;
    app->model.modelName = "pump";
    app->model.sourceFolder = settings.sourceFolder;
    app->model.simulinkModelFolder = settings.simulinkModelFolder;
    std::filesystem::create_directories(folder / "mdl");
    // The settings dialog would create these folders; it is not used here, so the test does.
    for (const char* sub : {"SVG", "WORK", "TEMP", "CONST"})
        std::filesystem::create_directories(folder / "models/pump/" + sub);
    ASSERT_TRUE(writeModelSettings(folder / "models/pump/pump.bm", settings));
    writeFile(folder / "models/pump/TEMP/__vandor_define.h",
              "#ifndef __VANDOR_DEFINE_H\n#define __VANDOR_DEFINE_H\n#define\tFLAG_MASK\t0x80\n"
              "typedef\tunsigned char\tBYTE;\n#endif\n");

    CModelGenerateDlg* generate = CModelGenerateDlg::open(nullptr, *app);
    generate->fileCombo()->setCurrentText("ALL");
    generate->startGeneration();
    // The generation works in the background: startGeneration() has returned and it is still
    // running.
    EXPECT_TRUE(generate->running());
    // The progress window is open from the start, before the worker has reported a step.
    CProgressDlg* progress = CProgressDlg::instance();
    ASSERT_NE(progress, nullptr);
    EXPECT_TRUE(progress->isVisible());
    saveShot(*progress, "generation-progress-at-start.png");
    // While it runs, the window does not close and OK starts nothing more.
    generate->close();
    // A second start while one is running must have no effect. A second generation would show in
    // the messages or folders checked at the end.
    generate->startGeneration();
    ASSERT_TRUE(
        waitUntil([] { return CProgressDlg::instance() != nullptr || !CModelGenerateDlg::instance(); }));
    // Both windows must be gone: the generation window and the progress window of the steps that
    // follow it.
    ASSERT_TRUE(waitUntil([] { return !CModelGenerateDlg::instance() && !CProgressDlg::instance(); }));
    // The front element is read when the check has failed, that is when the list is not empty.
    EXPECT_TRUE(recorded().empty()) << recorded().front();
    // The main diagram is left as a pending path for the application to open.
    EXPECT_EQ(app->pendingDiagramPath(), folder / "models/pump/SVG/main_main.svg");
    EXPECT_NE(readFile(folder / "mdl/pump.mdl").find("Model {"), std::string::npos);
    // The generation ran in a folder of its own, which went with it; the converter's log is kept.
    EXPECT_NE(readFile(folder / "work/tolvern.log").find("converting"), std::string::npos);
    // rfind with start 0 gives 0 just when the name begins with "generation.", so a leftover run
    // folder would fail here.
    for (const std::string& name : TestSupport::namesIn(folder / "work"))
        EXPECT_NE(name.rfind("generation.", 0), 0u) << name;
}
#endif
