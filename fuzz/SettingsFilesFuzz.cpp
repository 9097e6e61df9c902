// Fuzz target of the GUI's settings files: the first byte chooses the reader, the rest is the file. The
// model settings (.bm) and model folders, the program's ini file as it is read at start, and the Define
// header of the workbench. Whatever is read is written out again.
#include "FuzzTarget.h"
#include "ScratchFolder.h"
#include "SilentErrors.h"

#include "Except3.h"
#include "IniFile.h"
#include "app/ModelSettingsOpening.h"
#include "workbench/DefineHeader.h"
#include "workbench/ModelSettingsFile.h"

#include <ctime>

namespace {

void readModelSettingsFile(const std::string& path) {
    const ModelSettingsData settings = readModelSettings(path);
    (void)modelSettingsText(settings);
    ModelFolders folders;
    std::string error;
    (void)readModelFolders(path, folders, error);
}

void readIniFile(const std::string& path) {
    bool flag = false;
    std::string text;
    int number = 0;
    std::time_t stamp = 0;
    IniFile_Read reader;
    try {
        IniFile_Read_open(&reader, path);
        IniFile_Read_setSection(&reader, "main");
        IniFile_Read_checkAppVersion(&reader, "Vandor", 100, 100);
        IniFile_Read_setSection(&reader, "view");
        IniFile_Read_getAttr(&reader, "PropBox", "b", &flag);
        IniFile_Read_getAttr(&reader, "ImgFolderPath", "S", &text);
        IniFile_Read_getAttr(&reader, "Pair", "isbt", &number, &text, &flag, &stamp);
    } catch (const Except3_Error&) {
    }
    IniFile_Read_close(&reader);
    // What was read can be written back.
    IniFile_Write writer;
    try {
        IniFile_Write_open(&writer, scratchFolder() + "/written.ini");
        IniFile_Write_setSection(&writer, "view");
        IniFile_Write_putAttr(&writer, "ImgFolderPath", "s", text);
        IniFile_Write_close(&writer);
    } catch (const Except3_Error&) {
    }
}

void readDefineHeaderFile(const std::string& path) {
    std::vector<DefineRow> macros, types;
    if (readDefineHeader(path, macros, types))
        (void)defineHeaderText(macros, types);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SilentErrors::install();
    if (size == 0)
        return 0;
    const std::string path = writeScratchFile("settings", data + 1, size - 1);
    try {
        switch (data[0] % 3) {
        case 0:
            readModelSettingsFile(path);
            break;
        case 1:
            readIniFile(path);
            break;
        default:
            readDefineHeaderFile(path);
            break;
        }
    } catch (const Except3_Error&) {
    }
    Errors_reset();
    return 0;
}
