// The tool paths part of the application: the working folder every child program runs in, the folder of
// the GUI's executable, the analyser, the converter, the editor and gcc of setup.ini, and what the
// compiler detection found for the simulation build. The tool paths dialog edits it; the generation and
// the simulation build read it.
#pragma once

#include "mfc/CString.h"

#include <string>

struct ToolPaths {
    CString editorPath;
    CString gccPath;
    CString buildToolPath;
    CString compilerRoot;
    int compilerKind = 0;
    CString vcFolder;
    CString ideFolder;
    CString toolSubFolder;
    int vcLayout = 0;
    // The analyser and the converter; next to the GUI's executable unless set otherwise.
    std::string kelvanePath;
    std::string tolvernPath;
    // The working folder: the current folder of the GUI and of every child it starts.
    std::string programFolder;
    // The folder of the GUI's executable, where the other programs and the help drawings are.
    std::string executableFolder;

    // `name` in the working folder.
    std::string workingPath(const char* name) const;
    // Classifies a compiler path into compilerKind, compilerRoot and the kind's folders.
    void GetCompilerKind(const CString& toolPath);
};
