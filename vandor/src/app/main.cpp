// vandor: the GUI. Usage: vandor [-j|-e] [drawing]
// scripts/bench runs "vandor --paint-bench drawing.svg image.png" (offscreen) to time reading and painting.
// "vandor --generate model.bm [file]" generates a model as the generation window does, then ends.
#include "Errors.h"
#include "FileSystem.h"
#include "FileX.h"
#include "PathUtil.h"
#include "app/CLumasetApp.h"
#include "app/CMainFrame.h"
#include "app/GenerateCommand.h"
#include "app/PaintBench.h"
#include "app/ProgramResources.h"
#include "app/QtTranslations.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char** argv) {
    // A generation from the command line shows no window: where there is no display to connect to it
    // runs on the offscreen platform, chosen before the application object connects to one.
    const bool generating = (argc == 3 || argc == 4) && std::string(argv[1]) == "--generate";
    if (generating && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc == 4 && std::string(argv[1]) == "--paint-bench")
        return PaintBench_run(argv[2], argv[3]);
    // The program works in its own folder: a path named on the command line is taken from where it started.
    const std::string startFolder = FileSystem::currentFolder();
    std::vector<std::string> arguments(argv + 1, argv + argc);
    for (std::string& argument : arguments)
        if (!argument.empty() && argument.front() != '-' && argument.front() != '/')
            argument = PathUtil::join(startFolder, argument);
    // A generation without windows writes its messages to standard error.
    ConsoleDialogs console;
    CLumasetApp app(std::string(), generating ? &console : nullptr);
    StartupArguments startup =
        CLumasetApp::parseArguments(arguments, QLocale::system().language() == QLocale::Japanese);
    app.view.japanese = startup.japanese;
    QtTranslations_use(app.view.japanese);

    CMainFrame window(app);
    window.setDiagramReader(window.svgFileReader());
    if (generating)
        return GenerateCommand_run(app, console, window, arguments[1], argc == 4 ? argv[3] : std::string());
    window.show();
    // Looked at before the settings are read: a first start shows the drawing that explains the program,
    // unless a drawing was asked for.
    const std::string firstStartHelp = ProgramResources_firstStartHelp(app);
    std::string message;
    if (!app.view.LoadIni(&message))
        app.dialogs.message(
            message + (app.view.japanese ? "\n既定の設定で起動します." : "\nStarting with the default settings."),
            "Vandor");
    if (!startup.file.IsEmpty()) {
        if (FileX_exists(startup.file.str()))
            window.OpenSvgFile(startup.file);
        else
            app.dialogs.message(startup.file.str() + (app.view.japanese
                                                     ? "が見つかりません.新しい図面で起動します."
                                                     : " was not found. Starting with a new drawing."),
                           "Vandor");
    } else if (!firstStartHelp.empty()) {
        window.OpenSvgFile(CString(firstStartHelp));
    }
    int result = application.exec();
    Errors_finish();
    return result;
}
