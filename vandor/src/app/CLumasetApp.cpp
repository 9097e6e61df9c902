#include "app/CLumasetApp.h"

#include "Except3.h"
#include "FileSystem.h"
#include "FileX.h"
#include "IniFile.h"
#include "PathUtil.h"
#include "PrivateFolder.h"
#include "ProfileFile.h"
#include "mfc/QtUserDialogs.h"
#include "simulation/SimVarList.h"
#include "workbench/PrepexpScript.h"

#include <cstdlib>

namespace {

CLumasetApp* currentApp = nullptr;

constexpr const char* iniFileName = "vandor.ini";
constexpr const char* recentFileName = "recent.ini";
constexpr const char* setupFileName = "setup.ini";
// Without a configured gcc the system's own is used.
constexpr const char* defaultGccPath = "/usr/bin/gcc";

std::string environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

} // namespace

CLumasetApp* CLumasetApp::instance() {
    return currentApp;
}

CLumasetApp& theApp() {
    return *currentApp;
}

std::string CLumasetApp::defaultWorkingFolder() {
    std::string home = environmentValue("VANDOR_HOME");
    if (!home.empty())
        return home;
    std::string state = environmentValue("XDG_STATE_HOME");
    if (!state.empty() && state.front() == '/')
        return PathUtil::join(state, "vandor");
    return PathUtil::join({PathUtil::homeFolder(), ".local/state/vandor"});
}

CLumasetApp::CLumasetApp(const std::string& workingFolder, UserDialogs* givenDialogs)
    : ownDialogs_(givenDialogs ? nullptr : std::make_unique<QtUserDialogs>()),
      dialogs(givenDialogs ? *givenDialogs : *ownDialogs_) {
    currentApp = this;
    document.markVariables = &session.simVarListMarks;
    tools.programFolder = workingFolder.empty() ? defaultWorkingFolder() : workingFolder;
    // Hand-off files and scripts must not be reachable by other users.
    if (!PrivateFolder::ensure(tools.programFolder) || !PrivateFolder::makeCurrent(tools.programFolder))
        dialogs.message("作業フォルダ " + tools.programFolder + " を作成できませんでした.");
    tools.executableFolder = PathUtil::parent(FileSystem::executablePath());
    tools.kelvanePath = PathUtil::join(tools.executableFolder, "kelvane");
    tools.tolvernPath = PathUtil::join(tools.executableFolder, "tolvern");
    imgFolderPath = tools.programFolder;
    readSetupIni();
    if (tools.gccPath.IsEmpty())
        tools.gccPath = defaultGccPath;
    WritePrepexpBat(tools.gccPath);
    model.modelChanged = false;
}

CLumasetApp::~CLumasetApp() {
    document.liveDocument = false;
    document.markVariables = nullptr;
    if (currentApp == this)
        currentApp = nullptr;
}

void CLumasetApp::readSetupIni() {
    std::string setup = tools.workingPath(setupFileName);
    tools.editorPath = ProfileFile::getString(setup, "editor path", "PATH", "", 260);
    tools.gccPath = ProfileFile::getString(setup, "gcc path", "PATH", "", 260);
}

StartupArguments CLumasetApp::parseArguments(const std::vector<std::string>& arguments, bool japanese) {
    StartupArguments result;
    result.japanese = japanese;
    size_t fileIndex = 0;
    if (!arguments.empty() && (arguments[0] == "-j" || arguments[0] == "-e")) {
        result.japanese = arguments[0] == "-j";
        fileIndex = 1;
    }
    if (fileIndex < arguments.size()) {
        std::string file = arguments[fileIndex];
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

bool CLumasetApp::LoadIni(std::string* message) {
    std::string path = tools.workingPath(iniFileName);
    if (!FileX_exists(path))
        return true;
    bool windowColorRead = windowColor, lowerPathRead = lowerPath, propBox = false;
    std::string imgFolder = imgFolderPath.str();
    IniFile_Read reader;
    try {
        IniFile_Read_open(&reader, path);
        IniFile_Read_setSection(&reader, "main");
        IniFile_Read_checkAppVersion(&reader, "Vandor", 100, 100);
        IniFile_Read_setSection(&reader, "view");
        IniFile_Read_getAttr(&reader, "PropBox", "b", &propBox);
        IniFile_Read_getAttr(&reader, "WindowColor", "b", &windowColorRead);
        IniFile_Read_getAttr(&reader, "ImgFolderPath", "S", &imgFolder);
        IniFile_Read_getAttr(&reader, "LowerPath", "b", &lowerPathRead);
        IniFile_Read_close(&reader);
    } catch (const Except3_Error& error) {
        // A damaged settings file must not keep the program from starting: the defaults stay.
        IniFile_Read_close(&reader);
        if (message)
            *message = error.msg().text;
        return false;
    }
    windowColor = windowColorRead;
    lowerPath = lowerPathRead;
    imgFolderPath = imgFolder;
    return true;
}

bool CLumasetApp::SaveIni() {
    try {
        IniFile_Write writer;
        IniFile_Write_open(&writer, tools.workingPath(iniFileName));
        IniFile_Write_setSection(&writer, "main");
        IniFile_Write_putAppVersion(&writer, "Vandor", 100);
        IniFile_Write_setSection(&writer, "view");
        IniFile_Write_putAttr(&writer, "PropBox", "b", false);
        IniFile_Write_putAttr(&writer, "WindowColor", "b", windowColor);
        std::string imgFolder = imgFolderPath.str() == tools.programFolder ? std::string() : imgFolderPath.str();
        IniFile_Write_putAttr(&writer, "ImgFolderPath", "s", imgFolder);
        IniFile_Write_putAttr(&writer, "LowerPath", "b", lowerPath);
        IniFile_Write_close(&writer);
    } catch (const Except3_Error&) {
        return false;
    }
    return true;
}

void CLumasetApp::UpdateRecentFiles(const CString& path) {
    int found = -1;
    for (size_t i = 0; i < recentFiles.size(); ++i)
        if (recentFiles[i].CompareNoCase(path) == 0) {
            found = int(i);
            break;
        }
    // A path with a line break cannot be stored in the list's file; it is not listed.
    if (FileX_exists(path.str()) && path.str().find_first_of("\r\n") == std::string::npos) {
        if (found == 0)
            return;
        if (found > 0)
            recentFiles.erase(recentFiles.begin() + found);
        recentFiles.insert(recentFiles.begin(), path);
        if (recentFiles.size() > size_t(maxRecentFiles))
            recentFiles.resize(maxRecentFiles);
    } else if (found >= 0) {
        recentFiles.erase(recentFiles.begin() + found);
    }
    try {
        IniFile_Write writer;
        IniFile_Write_open(&writer, tools.workingPath(recentFileName));
        IniFile_Write_setSection(&writer, "RecentFiles");
        for (const CString& file : recentFiles)
            IniFile_Write_putAttr(&writer, "path", "s", file.str());
        IniFile_Write_close(&writer);
    } catch (const Except3_Error&) {
        // The list is only a record for the user; failing to write it changes nothing else.
    }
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
    simulationMarksStale_ = true;
    if (mainDiagram.IsEmpty())
        return;
    {
        std::lock_guard<std::mutex> lock(handOverMutex);
        session.simFunction = "main";
        session.simSourceFile = mainSource;
        diagramHistory.assign(1, mainDiagram);
    }
    setPendingDiagram(mainDiagram);
}

void CLumasetApp::clearSimulationMarks() {
    for (int kind : {1, 2, 0})
        session.simVars->RemoveKind(kind);
    session.constantBlocks.clear();
}
