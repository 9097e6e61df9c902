/*
 * Runs the main window's workbench commands and checks which dialog comes up, what it leaves in
 * the settings and files, and which messages or programs result. Each test builds its own
 * application on the scratch folder and hands it the fixture's `dialogs`, so the outcomes can be
 * read back from `messages` and `started`. Modal dialogs are handled from a timer inside their own
 * event loop, while the generation and run dialogs are reached through their class's instance
 * function after the command returns.
 */
#include "app/CAboutDlg.h"
#include "app/CLumasetApp.h"
#include "app/CMainFrame.h"
#include "app/CToolPathDlg.h"
#include "simulation/CSimRunDlg.h"
#include "simulation/CSimSettingDlg.h"
#include "workbench/CDefineSettingDlg.h"
#include "workbench/CModelGenerateDlg.h"
#include "workbench/CModelPropDlg.h"

#include "AppTestSupport.h"
#include "CommandTestSupport.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <functional>

namespace {

// Runs a command whose dialog is modal and reports the class of the dialog it showed; `inspect` sees the
// dialog before it is closed.
std::string modalDialogOf(CMainFrame& window, AppCommand command, std::function<void(QDialog*)> inspect = {}) {
    std::string shown;
    // Queued before the command, because a modal dialog keeps runCommand from returning; the timer
    // fires in the dialog's own event loop. The lambda refers to locals of this function, so the
    // command has to run an event loop before it returns.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // With no dialog up, `shown` stays empty and the caller's comparison with a class name
        // fails.
        if (!dialog)
            return;
        shown = dialog->metaObject()->className();
        if (inspect)
            inspect(dialog);
        // Ends the modal loop so that runCommand can return. `inspect` must not keep the pointer
        // past this.
        dialog->done(QDialog::Rejected);
    });
    window.runCommand(command);
    return shown;
}

class WorkbenchCommandsTest : public CommandTest {
protected:
    // As a fixture member it outlives the application and window, which are locals of the test
    // bodies.
    AppScratch scratch;
};

} // namespace

TEST_F(WorkbenchCommandsTest, ModalCommandsOpenTheirDialogs) {
    CLumasetApp app(scratch.path(), &dialogs);
    CMainFrame window(app);
    struct Case {
        AppCommand command;
        const char* dialog;
    } cases[] = {{AppCommand::NewModel, "CModelPropDlg"}, {AppCommand::ModelProperties, "CModelPropDlg"},  {AppCommand::DefineSettings, "CDefineSettingDlg"},
                 {AppCommand::ToolPaths, "CToolPathDlg"},  {AppCommand::SimulationSettings, "CSimSettingDlg"}, {AppCommand::About, "CAboutDlg"}};
    for (const Case& c : cases)
        EXPECT_EQ(modalDialogOf(window, c.command), c.dialog) << int(c.command);
    // No command put up a message instead of, or besides, its dialog.
    EXPECT_TRUE(messages.empty());
}

TEST_F(WorkbenchCommandsTest, GenerationAndRunDialogsOpenOnce) {
    CLumasetApp app(scratch.path(), &dialogs);
    CMainFrame window(app);
    window.runCommand(AppCommand::GenerateModel);
    // Without a source folder the command ends in this message and creates no dialog. Setting the
    // folder below is all that changes before the next try.
    EXPECT_EQ(messages, std::vector<std::string>{"BMﾌｧｲﾙを指定してください."});
    EXPECT_EQ(CModelGenerateDlg::instance(), nullptr);

    app.model.sourceFolder = scratch / "src";
    window.runCommand(AppCommand::GenerateModel);
    CModelGenerateDlg* generation = CModelGenerateDlg::instance();
    ASSERT_NE(generation, nullptr);
    window.runCommand(AppCommand::GenerateModel);
    EXPECT_EQ(CModelGenerateDlg::instance(), generation);
    delete generation;

    window.runCommand(AppCommand::SimulationRun);
    CSimRunDlg* run = CSimRunDlg::Instance();
    ASSERT_NE(run, nullptr);
    EXPECT_TRUE(run->isVisible());
    window.runCommand(AppCommand::SimulationRun);
    EXPECT_EQ(CSimRunDlg::Instance(), run);
    run->OnEnd();
    // No event loop runs here, so the deferred deletion has to be delivered by hand before the
    // instance can be seen to be gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(CSimRunDlg::Instance(), nullptr);
}

TEST_F(WorkbenchCommandsTest, ToolPathsAreStoredAndTheScriptRewritten) {
    CLumasetApp app(scratch.path(), &dialogs);
    app.tools.editorPath = "notepad.exe";
    app.tools.gccPath = "/opt/cross/bin/gcc";
    {
        CToolPathDlg dialog(nullptr, app);
        // The stored "notepad.exe" is shown as an empty edit, whereas the gcc path appears as it
        // is.
        EXPECT_EQ(dialog.editorEdit()->text(), "");
        EXPECT_EQ(dialog.gccEdit()->text(), "/opt/cross/bin/gcc");
        saveShot(dialog, "toolpaths.png");
        // Enter and Escape do not close it.
        dialog.show();
        // A plain QDialog closes on Escape. sendEvent delivers the keys at once, so visibility can
        // be checked straight after.
        for (int key : {Qt::Key_Return, Qt::Key_Escape}) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QApplication::sendEvent(&dialog, &press);
        }
        EXPECT_TRUE(dialog.isVisible());
        dialog.editorEdit()->setText("/usr/bin/gedit");
        dialog.gccEdit()->setText("/opt/gcc 12/bin/gcc");
        dialog.OnOK();
    }
    EXPECT_EQ(app.tools.editorPath, "/usr/bin/gedit");
    EXPECT_EQ(app.tools.gccPath, "/opt/gcc 12/bin/gcc");
    EXPECT_EQ(readText(scratch / "setup.ini"),
              "[editor path]\nPATH=/usr/bin/gedit\n[gcc path]\nPATH=/opt/gcc 12/bin/gcc\n");
    // The script gets the folder above bin, in quotes because of the space: "/opt/gcc 12/bin/gcc"
    // becomes '/opt/gcc 12'. The ini file above holds the full path unquoted.
    EXPECT_NE(readText(scratch / "prepexp.sh").find("EX_COMPILER='/opt/gcc 12'\n"), std::string::npos);

    // Empty edits: no editor (the desktop opens files), the gcc kept, empty values stored.
    {
        CToolPathDlg dialog(nullptr, app);
        dialog.editorEdit()->clear();
        dialog.gccEdit()->clear();
        dialog.OnOK();
    }
    EXPECT_EQ(app.tools.editorPath, "");
    EXPECT_EQ(app.tools.gccPath, "/opt/gcc 12/bin/gcc");
    EXPECT_EQ(readText(scratch / "setup.ini"), "[editor path]\nPATH=\n[gcc path]\nPATH=\n");
    // The script follows the empty edit, not the gcc path still held in memory.
    EXPECT_NE(readText(scratch / "prepexp.sh").find("EX_COMPILER=''\n"), std::string::npos);

    // Cancel stores nothing.
    {
        CToolPathDlg dialog(nullptr, app);
        dialog.editorEdit()->setText("/bin/vi");
        dialog.OnCancel();
    }
    // Still the empty path left by the block before, not "/bin/vi".
    EXPECT_EQ(app.tools.editorPath, "");
}

TEST_F(WorkbenchCommandsTest, AboutBoxShowsTheContactAndOpensLinksInTheBrowser) {
    CLumasetApp app(scratch.path(), &dialogs);
    for (bool japanese : {true, false}) {
        CAboutDlg about(japanese, dialogs, nullptr);
        EXPECT_FALSE(about.contactEdit()->text().isEmpty());
        EXPECT_TRUE(about.contactEdit()->isReadOnly());
        EXPECT_EQ(about.links().size(), japanese ? 1 : 4);
        // The addresses' descenders are not cut.
        for (QLabel* link : about.links())
            EXPECT_GE(link->height(), link->fontMetrics().height()) << link->text().toStdString();
        EXPECT_EQ(about.windowTitle(), japanese ? QString::fromUtf8("Vandorについて") : "About Vandor");
        saveShot(about, japanese ? "about-ja.png" : "about-en.png");
    }
    CAboutDlg about(false, dialogs, nullptr);
    about.OpenLink("https://www.qt.io/");
    about.OpenLink("javascript:alert(1)");
    // Only the https address reaches xdg-open; the javascript one starts no program and ends in a
    // message.
    std::vector<std::vector<std::string>> expected = {{"xdg-open", "https://www.qt.io/"}};
    EXPECT_EQ(started, expected);
    // A link that cannot open says so, with the address to use.
    EXPECT_EQ(messages, std::vector<std::string>{"This address cannot be opened: javascript:alert(1)"});
    // From here on starting a program fails, so even a good address ends in a message. It is read
    // with back() because the refused address already left one.
    dialogs.program = [](const std::vector<std::string>&) { return false; };
    about.OpenLink("https://www.qt.io/");
    EXPECT_EQ(messages.back(),
              "There is no xdg-open to start a browser. Open this address in a browser: https://www.qt.io/");
}
