/*
 * Keeps the view options and the recent-file list in two ini files in the settings folder. Loading
 * and saving use the same sections and attribute names, so a change to one needs the same change
 * in the other. The ini routines report trouble by exceptions, which end here: LoadIni and SaveIni
 * turn them into false, and UpdateRecentFiles drops them.
 */
#include "app/ViewOptions.h"

#include "Except3.h"
#include "FileX.h"
#include "IniFile.h"
#include "PathUtil.h"

namespace {

constexpr const char* iniFileName = "vandor.ini";
constexpr const char* recentFileName = "recent.ini";

} // namespace

bool ViewOptions::LoadIni(std::string* message) {
    std::string path = PathUtil::join(settingsFolder, iniFileName);
    if (!FileX_exists(path))
        return true;
    // Values are read into locals that start from the current fields, and the fields are set after
    // the file has been read and closed. An error halfway through therefore leaves no mixture of
    // old and new options.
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

bool ViewOptions::SaveIni() const {
    try {
        IniFile_Write writer;
        IniFile_Write_open(&writer, PathUtil::join(settingsFolder, iniFileName));
        IniFile_Write_setSection(&writer, "main");
        IniFile_Write_putAppVersion(&writer, "Vandor", 100);
        IniFile_Write_setSection(&writer, "view");
        IniFile_Write_putAttr(&writer, "PropBox", "b", false);
        IniFile_Write_putAttr(&writer, "WindowColor", "b", windowColor);
        // When the image folder is the settings folder, an empty text is stored in place of its
        // path, so the file does not name that folder.
        std::string imgFolder = imgFolderPath.str() == settingsFolder ? std::string() : imgFolderPath.str();
        IniFile_Write_putAttr(&writer, "ImgFolderPath", "s", imgFolder);
        IniFile_Write_putAttr(&writer, "LowerPath", "b", lowerPath);
        IniFile_Write_close(&writer);
    } catch (const Except3_Error&) {
        return false;
    }
    return true;
}

void ViewOptions::UpdateRecentFiles(const CString& path) {
    int found = -1;
    // The comparison ignores case, so two spellings that differ in case count as the same entry.
    for (size_t i = 0; i < recentFiles.size(); ++i)
        if (recentFiles[i].CompareNoCase(path) == 0) {
            found = int(i);
            break;
        }
    // A path with a line break cannot be stored in the list's file; it is not listed.
    if (FileX_exists(path.str()) && path.str().find_first_of("\r\n") == std::string::npos) {
        // A path already at the head changes nothing, so recent.ini is not rewritten.
        if (found == 0)
            return;
        // Removing the old entry before inserting keeps the path from being listed twice: with A,
        // B, C, D listed, opening C gives C, A, B, D.
        if (found > 0)
            recentFiles.erase(recentFiles.begin() + found);
        recentFiles.insert(recentFiles.begin(), path);
        // The oldest entries fall off the end: opening E with A, B, C, D listed makes five
        // entries, and the resize to four drops D.
        if (recentFiles.size() > size_t(maxRecentFiles))
            recentFiles.resize(maxRecentFiles);
    } else if (found >= 0) {
        recentFiles.erase(recentFiles.begin() + found);
    }
    try {
        IniFile_Write writer;
        IniFile_Write_open(&writer, PathUtil::join(settingsFolder, recentFileName));
        IniFile_Write_setSection(&writer, "RecentFiles");
        // The entries share one attribute name, so their order in the file is what records which
        // is the most recent.
        for (const CString& file : recentFiles)
            IniFile_Write_putAttr(&writer, "path", "s", file.str());
        IniFile_Write_close(&writer);
    } catch (const Except3_Error&) {
        // The list is only a record for the user; failing to write it changes nothing else.
    }
}
