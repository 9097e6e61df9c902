#include "app/GenerateCommand.h"

#include "FileSystem.h"
#include "PathUtil.h"
#include "app/CLumasetApp.h"
#include "app/CMainFrame.h"
#include "app/ModelSettingsOpening.h"
#include "mfc/QtText.h"
#include "workbench/CModelGenerateDlg.h"
#include "workbench/CProgressDlg.h"

#include <QApplication>
#include <QComboBox>
#include <QTimer>

#include <algorithm>
#include <cstdio>

void ConsoleDialogs::message(const std::string& text, const std::string& title) {
    ++messages_;
    std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
}

void ConsoleDialogs::notice(const std::string& text) {
    std::fprintf(stderr, "Vandor: %s\n", text.c_str());
}

int GenerateCommand_run(CLumasetApp& app, ConsoleDialogs& console, CMainFrame& window,
                        const std::string& settingsPath, const std::string& file) {
    // What happened before (the working folder made) is not the generation's.
    const int messagesBefore = console.messages();
    ModelFolders folders;
    std::string error;
    if (!readModelFolders(settingsPath, folders, error)) {
        app.dialogs.message(error, "Vandor");
        return 1;
    }
    app.model.modelName = folders.modelName;
    app.model.modelFolder = folders.modelFolder;
    app.model.sourceFolder = folders.sourceFolder;
    app.model.simulinkModelFolder = folders.simulinkModelFolder;
    app.model.modelChanged = true;

    CModelGenerateDlg* dialog = CModelGenerateDlg::open(&window, app);
    const int choice = dialog->fileCombo()->findText(fromAnsi(file.empty() ? allFilesChoice : file));
    if (choice < 0) {
        app.dialogs.message(file + " is not a C file of " + folders.sourceFolder, "Vandor");
        dialog->close();
        return 1;
    }
    dialog->fileCombo()->setCurrentIndex(choice);
    dialog->startGeneration();
    // The window closes itself after the generation; a converter run keeps its progress window open.
    // Waiting for events sleeps; processEvents with a time limit would never wait. The timer wakes the
    // loop to look at the windows again even when nothing else happens.
    QTimer wake;
    wake.start(50);
    while (CModelGenerateDlg::instance() || CProgressDlg::instance())
        QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    QApplication::processEvents(); // a failed converter's box comes after its window
    std::printf("%s\n", PathUtil::join({folders.modelFolder, folders.modelName, "SVG"}).c_str());
    // Only a diagram counts: not a sub-folder the user keeps in SVG, nor a source's list of variables.
    bool diagrams = false;
    for (const FileSystem::Entry& entry :
         FileSystem::listEntries(PathUtil::join({folders.modelFolder, folders.modelName, "SVG"})))
        diagrams = diagrams || (!entry.isFolder && PathUtil::extension(entry.name) == ".svg");
    return console.messages() == messagesBefore && diagrams ? 0 : 1;
}
