// The view options part of the application: the open drawing's path, the recent-file list, the options of
// vandor.ini and the language of the user-interface texts. The main window, the canvas view and the
// editor's dialogs read it; vandor.ini and recent.ini are kept in the folder it is given.
#pragma once

#include "mfc/CString.h"

#include <string>
#include <vector>

struct ViewOptions {
    // The folder of vandor.ini and recent.ini (the working folder); the image folder starts there.
    std::string settingsFolder;

    CString currentFile;              // the open drawing; empty for an unnamed one
    std::vector<CString> recentFiles; // most recent first, at most maxRecentFiles
    CString imgFolderPath;
    bool lowerPath = false;   // paths written into a drawing are lower-cased
    bool japanese = false;    // the Japanese user-interface texts, else the English ones
    bool windowColor = false; // the canvas background in the window colour instead of white
    int firstPaintPending = 1; // 1 until the canvas view's first paint has linked the drawing's line ends

    static constexpr int maxRecentFiles = 4;

    // vandor.ini in the settings folder. A missing file keeps the start-up values; a malformed one keeps
    // them too and returns false with the report in `message`.
    bool LoadIni(std::string* message = nullptr);
    // Rewrites vandor.ini; false when it cannot be written.
    bool SaveIni() const;
    // Moves `path` to the head of the recent list when it exists, drops it when it does not, and rewrites
    // recent.ini when the list changed.
    void UpdateRecentFiles(const CString& path);
};
