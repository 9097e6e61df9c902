// The model settings file M/<modelName>.bm: profile syntax, written whole in a fixed order of sections
// and keys, read by the GUI and by the analyser.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct ModelSettingsData {
    std::string modelName;
    std::string modelFolder;
    std::string sourceFolder;
    std::string simulinkModelFolder; // empty when no .mdl model is made
    bool onlyConstant = false;
    bool exceptArray = false;
    bool deleteAll = false;
    // The five optimisation sections, in file order; true = permitted.
    bool permit[5] = {false, false, false, false, false};
    std::vector<std::string> outline = {std::string()};
    bool fSimulink = false;
};

// The option sections, in file order.
extern const char* const modelOptionSections[5];

// The whole file text, LF line ends.
std::string modelSettingsText(const ModelSettingsData& settings);

// True when a name, folder or outline line holds a line break: written, it would end its line and the rest
// would be read as settings of their own.
bool modelSettingsHoldLineBreak(const ModelSettingsData& settings);

// Replaces the file as a whole; false, and the old file as it was, when it cannot be written or the
// settings hold a line break.
bool writeModelSettings(const std::string& path, const ModelSettingsData& settings);

// The largest settings file read; a larger one, or a path that is no regular file, reads as empty.
inline constexpr size_t modelSettingsSizeLimit = size_t(16) << 20;

// Reads the file as the model dialog shows it: a switch is on exactly when its value is "on", so a
// missing file leaves every switch off; the outline and the display form as stored.
ModelSettingsData readModelSettings(const std::string& path);

// The outline text cut at every line end (CR LF, CR or LF); an empty text is one empty line.
std::vector<std::string> splitOutline(std::string_view text);
// The lines joined with CR LF, as the outline edit shows them.
std::string joinOutline(const std::vector<std::string>& lines);

// A model name becomes a path component: one folder name, not "." or "..".
bool isPlainModelName(std::string_view name);
