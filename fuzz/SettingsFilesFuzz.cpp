// Fuzz target of the GUI's settings files: the first byte chooses the reader, the rest is the file. The
// model settings (.bm) and model folders, the program's ini file as the application reads it at start and
// writes it at the end, and the Define header of the workbench; what is read is turned into text again.
#include "FuzzTarget.h"
#include "ScratchFolder.h"
#include "SilentErrors.h"

#include "Except3.h"
#include "app/ModelSettingsOpening.h"
#include "app/ViewOptions.h"
#include "workbench/DefineHeader.h"
#include "workbench/ModelSettingsFile.h"

namespace {

void readModelSettingsFile(const std::string& path) {
    const ModelSettingsData settings = readModelSettings(path);
    (void)modelSettingsText(settings);
    ModelFolders folders;
    std::string error;
    (void)readModelFolders(path, folders, error);
}

// The program's own ini file, read and written as the application's view options are at start and end.
void readIniFile(const uint8_t* data, size_t size) {
    static ViewOptions view = [] {
        ViewOptions options;
        options.settingsFolder = scratchFolder();
        options.imgFolderPath = scratchFolder();
        return options;
    }();
    writeScratchFile("vandor.ini", data, size);
    std::string message;
    view.LoadIni(&message);
    view.SaveIni();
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
            readIniFile(data + 1, size - 1);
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
