/*
 * Sets up the application's shared state at start and passes diagram paths from worker threads to
 * the UI thread. The constructor settles the working folder first, then derives the tool paths,
 * reads the settings and writes the preprocessing script from them. A path set with
 * setPendingDiagram waits under pendingMutex_ until takePendingDiagram removes it, while the
 * history and the simulated function are guarded separately by handOverMutex.
 */
#include "app/CLumasetApp.h"

#include "FileSystem.h"
#include "PathUtil.h"
#include "PrivateFolder.h"
#include "ProfileFile.h"
#include "mfc/QtUserDialogs.h"
#include "simulation/SimVarList.h"
#include "simulation/SimulationWindows.h"
#include "workbench/PrepexpScript.h"

#include <cstdlib>

namespace {

constexpr const char* setupFileName = "setup.ini";
// Without a configured gcc the system's own is used.
constexpr const char* defaultGccPath = "/usr/bin/gcc";

// An unset variable reads as empty, so callers treat unset and empty alike.
std::string environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

} // namespace

std::string CLumasetApp::defaultWorkingFolder() {
    std::string home = environmentValue("VANDOR_HOME");
    if (!home.empty())
        return home;
    std::string state = environmentValue("XDG_STATE_HOME");
    // A relative value is passed over as if it were unset, and the folder under the home folder is
    // used.
    if (!state.empty() && state.front() == '/')
        return PathUtil::join(state, "vandor");
    return PathUtil::join({PathUtil::homeFolder(), ".local/state/vandor"});
}

// ownDialogs_ is declared before dialogs and so is initialised first, which lets the reference
// bind to the object it owns. When dialogs are given, ownDialogs_ stays null and the caller keeps
// ownership.
CLumasetApp::CLumasetApp(const std::string& workingFolder, UserDialogs* givenDialogs)
    : ownDialogs_(givenDialogs ? nullptr : std::make_unique<QtUserDialogs>()),
      dialogs(givenDialogs ? *givenDialogs : *ownDialogs_) {
    document.markVariables = &session.simVarListMarks;
    tools.programFolder = workingFolder.empty() ? defaultWorkingFolder() : workingFolder;
    // Hand-off files and scripts must not be reachable by other users.
    if (!PrivateFolder::ensure(tools.programFolder) || !PrivateFolder::makeCurrent(tools.programFolder))
        dialogs.message("作業フォルダ " + tools.programFolder + " を作成できませんでした.");
    tools.executableFolder = PathUtil::parent(FileSystem::executablePath());
    tools.kelvanePath = PathUtil::join(tools.executableFolder, "kelvane");
    tools.tolvernPath = PathUtil::join(tools.executableFolder, "tolvern");
    view.settingsFolder = tools.programFolder;
    view.imgFolderPath = tools.programFolder;
    readSetupIni();
    // The default must be filled in before the script is written, because the script is made for
    // this path.
    if (tools.gccPath.IsEmpty())
        tools.gccPath = defaultGccPath;
    WritePrepexpBat(tools.gccPath);
    model.modelChanged = false;
}

CLumasetApp::~CLumasetApp() {
    document.liveDocument = false;
    // The session is declared after the document and so is destroyed before it; the pointer into
    // the session is cleared while both still exist.
    document.markVariables = nullptr;
}

// A gcc path left empty here is replaced by the constructor; an empty editor path stays empty.
void CLumasetApp::readSetupIni() {
    std::string setup = tools.workingPath(setupFileName);
    tools.editorPath = ProfileFile::getString(setup, "editor path", "PATH", "", 260);
    tools.gccPath = ProfileFile::getString(setup, "gcc path", "PATH", "", 260);
}

StartupArguments CLumasetApp::parseArguments(const std::vector<std::string>& arguments, bool japanese) {
    StartupArguments result;
    result.japanese = japanese;
    size_t fileIndex = 0;
    // Only the first word is tested as a switch, and words after the file name are ignored.
    if (!arguments.empty() && (arguments[0] == "-j" || arguments[0] == "-e")) {
        result.japanese = arguments[0] == "-j";
        fileIndex = 1;
    }
    if (fileIndex < arguments.size()) {
        std::string file = arguments[fileIndex];
        // For the word "a.svg" x, with its quotes, the leading quote is erased, the next is found
        // at index 5, and the name is cut to a.svg. Without a second quote the rest is kept whole.
        if (!file.empty() && file.front() == '"') {
            file.erase(0, 1);
            size_t quote = file.find('"');
            if (quote != std::string::npos)
                file.resize(quote);
        }
        result.file = file;
    }
    return result;
}

bool CLumasetApp::WritePrepexpBat(const CString& path) {
    if (writePrepexpScript(tools.programFolder, path.str()))
        return true;
    dialogs.message("prepexp.shが作成されませんでした.");
    return false;
}

void CLumasetApp::setPendingDiagram(const CString& path) {
    std::lock_guard<std::mutex> lock(pendingMutex_);
    pendingDiagram_ = path;
}

// Reading and emptying happen under one lock, so a path set by a worker meanwhile is either
// returned now or kept for the next call. Taking when nothing is pending leaves
// lastPendingDiagram_ as it was.
CString CLumasetApp::takePendingDiagram() {
    std::lock_guard<std::mutex> lock(pendingMutex_);
    CString path = pendingDiagram_;
    if (!path.IsEmpty())
        lastPendingDiagram_ = path;
    pendingDiagram_.Empty();
    return path;
}

CString CLumasetApp::pendingDiagramPath() const {
    std::lock_guard<std::mutex> lock(pendingMutex_);
    return pendingDiagram_;
}

CString CLumasetApp::lastPendingDiagramPath() const {
    std::lock_guard<std::mutex> lock(pendingMutex_);
    return lastPendingDiagram_;
}

void CLumasetApp::handOffGeneratedModel(const CString& mainDiagram, const CString& mainSource) {
    // The flag is raised before the path is published, so it has already been set by the time the
    // new path can be taken. It is also raised when there is no main diagram.
    simulationMarksStale_ = true;
    if (mainDiagram.IsEmpty())
        return;
    {
        std::lock_guard<std::mutex> lock(handOverMutex);
        session.simFunction = "main";
        session.simSourceFile = mainSource;
        diagramHistory.assign(1, mainDiagram);
    }
    // The path is published last, after the function and history that belong to it are in place.
    setPendingDiagram(mainDiagram);
}

// Works on the session without a lock, so a worker must raise simulationMarksStale_ instead of
// calling this.
void CLumasetApp::clearSimulationMarks() {
    removeVariablesOfKinds(*session.simVars, {1, 2, 0});
    session.constantBlocks.clear();
}
