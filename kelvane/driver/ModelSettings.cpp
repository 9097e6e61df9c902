/*
 * Reads single values from the settings file by section and key, each with a default, and turns
 * them into the model's name, its folder, flags and pass letters. Nothing is cached: read() and
 * passLetters() each go back to the file, so they can be called independently. The path and name
 * checks work only on the fields already filled.
 */
#include "driver/ModelSettings.h"

#include "PathUtil.h"
#include "ProfileFile.h"

#include <algorithm>
#include <cctype>

namespace {

// The workbench's default folder on Windows; here it stands for the same name in the home folder.
constexpr std::string_view windowsDefaultFolder = "c:\\test";

// Matches in any letter case and with either separator, so C:\Test and c:/TEST both count, but
// c:\test\sub does not.
bool isWindowsDefaultFolder(std::string_view folder) {
    std::string lowered(folder);
    // The lambda takes unsigned char because tolower is undefined for negative values, which bytes
    // above 127 have where char is signed.
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lowered == windowsDefaultFolder || lowered == "c:/test";
}

std::string value(const std::string& settingsPath, const char* section, const char* key,
                  const char* defaultValue) {
    return ProfileFile::getString(settingsPath, section, key, defaultValue);
}

// One on/off entry of the settings file and the pass letter it contributes.
struct PassSwitch {
    const char* section;
    const char* key;
    char letter;
};

// In the order the letters are appended.
// clang-format off
constexpr PassSwitch passSwitches[] = {
    {"deleteUnnecessaryVariable", "Only Constant", 'y'},
    {"deleteUnnecessaryVariable", "Except Array", 'z'},
    {"deleteUnnecessaryVariable", "All", 'v'},
    {"combination of if statement", "permition", 'b'},
    {"combination of for statement", "permition", 'a'},
    {"optimization of operation", "permition", 'c'},
    {"optimization of array", "permition", 'd'},
    {"substitute of if statement", "permition", 'e'},
};
// clang-format on

} // namespace

bool isSwitchOn(std::string_view value) {
    return value == "on";
}

ModelSettings ModelSettings::read(const std::string& settingsPath) {
    ModelSettings settings;
    settings.modelName = value(settingsPath, "modelName", "Name", "test");
    // The default is the Windows folder itself, so a missing key takes the same route to the home
    // folder as an explicit entry.
    std::string folder = value(settingsPath, "modelFolder", "Dir", "c:\\test");
    // A settings file written on Windows may separate its folders with backslashes.
    settings.modelFolder = isWindowsDefaultFolder(folder) ? PathUtil::join(PathUtil::homeFolder(), "test")
                                                          : PathUtil::normalize(folder);
    settings.fSimulink = isSwitchOn(value(settingsPath, "Disp Format", "FSimulink", "off"));
    settings.branchOffLink = isSwitchOn(value(settingsPath, "branch off link", "permition", "off"));
    return settings;
}

// With only "Except Array" and the if-combination switch on, the result is zb; with none on it is
// empty.
std::string ModelSettings::passLetters(const std::string& settingsPath) {
    std::string letters;
    for (const PassSwitch& passSwitch : passSwitches)
        if (isSwitchOn(value(settingsPath, passSwitch.section, passSwitch.key, "off")))
            letters += passSwitch.letter;
    return letters;
}

std::string ModelSettings::workFolder() const {
    // Joins the name in as it stands, so hasPlainModelName() should have been asked first.
    return PathUtil::join({modelFolder.str(), modelName.str(), "WORK"});
}

bool ModelSettings::hasPlainModelName() const {
    const std::string& name = modelName.str();
    // Both separators are refused whatever the platform. The dot names are compared whole, so a
    // name such as a..b is still accepted.
    return name.find_first_of("/\\") == std::string::npos && name != "." && name != "..";
}
