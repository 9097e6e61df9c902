/*
 * Turns model settings into profile text and back, and cuts and joins the outline text. Writing
 * checks for line breaks, builds the whole text in memory and then replaces the file; reading
 * takes one snapshot and looks up each value by section and key. Both directions share the table
 * of option section names, whose index is also the index into the permit array. An outline has at
 * least one line after reading or splitting, and the writer stores an empty one as a single blank
 * line.
 */
#include "workbench/ModelSettingsFile.h"

#include "InputFile.h"
#include "ProfileFile.h"
#include "TextFile.h"

#include <algorithm>
#include <cstdlib>

// These strings are the section names in the file itself: after a change to one, a setting stored
// under the old name reads as off. Entry i belongs to permit[i].
const char* const modelOptionSections[5] = {"combination of if statement", "combination of for statement",
                                            "optimization of operation", "optimization of array",
                                            "substitute of if statement"};

namespace {

const char* onOff(bool on) {
    return on ? "on" : "off";
}

void section(std::string& text, const char* name) {
    text += '[';
    text += name;
    text += "]\n";
}

void key(std::string& text, std::string_view name, std::string_view value) {
    text += name;
    text += '=';
    text += value;
    text += '\n';
}

} // namespace

std::string modelSettingsText(const ModelSettingsData& settings) {
    std::string text;
    section(text, "modelName");
    key(text, "NAME", settings.modelName);
    section(text, "modelFolder");
    key(text, "DIR", settings.modelFolder);
    section(text, "sourceFolder");
    key(text, "DIR", settings.sourceFolder);
    section(text, "simulinkModelFolder");
    key(text, "DIR", settings.simulinkModelFolder);
    section(text, "deleteUnnecessaryVariable");
    key(text, "Only Constant", onOff(settings.onlyConstant));
    key(text, "Except Array", onOff(settings.exceptArray));
    key(text, "All", onOff(settings.deleteAll));
    for (int i = 0; i < 5; ++i) {
        section(text, modelOptionSections[i]);
        key(text, "permition", onOff(settings.permit[i]));
        // Derived from the same flag, so the two keys are opposites: a permitted option gives
        // permition=on and prohibition=off. readModelSettings looks at permition alone.
        key(text, "prohibition", onOff(!settings.permit[i]));
    }
    section(text, "outline");
    // An empty outline gives line=1 and a blank outline0, the same text as an outline of one blank
    // line.
    std::vector<std::string> lines =
        settings.outline.empty() ? std::vector<std::string>{""} : settings.outline;
    key(text, "line", std::to_string(lines.size()));
    for (size_t i = 0; i < lines.size(); ++i)
        key(text, "outline" + std::to_string(i), lines[i]);
    section(text, "Disp Format");
    key(text, "FSimulink", onOff(settings.fSimulink));
    return text;
}

bool modelSettingsHoldLineBreak(const ModelSettingsData& settings) {
    // Only these four texts and the outline come from outside; the other values written are on,
    // off or a number.
    for (const std::string* text : {&settings.modelName, &settings.modelFolder, &settings.sourceFolder,
                                    &settings.simulinkModelFolder})
        if (ProfileFile::holdsLineBreak(*text))
            return true;
    return std::any_of(settings.outline.begin(), settings.outline.end(), ProfileFile::holdsLineBreak);
}

bool writeModelSettings(const std::string& path, const ModelSettingsData& settings) {
    if (modelSettingsHoldLineBreak(settings))
        return false;
    return TextFile::writeAtomically(path, modelSettingsText(settings));
}

ModelSettingsData readModelSettings(const std::string& path) {
    // Read once: the outline alone may ask for thousands of keys. A path that is no regular file of
    // settings size reads as an empty file.
    const ProfileFile::Snapshot file(InputFile::read(path, modelSettingsSizeLimit).text);
    // The default differs from "on", so a missing switch reads as off. It also becomes the text of
    // an outline line whose key is missing.
    auto value = [&](const char* sectionName, const char* keyName) {
        return file.getString(sectionName, keyName, "Not Found");
    };
    auto isOn = [&](const char* sectionName, const char* keyName) {
        return value(sectionName, keyName) == "on";
    };
    ModelSettingsData settings;
    // The name and folders default to empty instead, so a missing key doesn't turn into a path
    // called "Not Found".
    settings.modelName = file.getString("modelName", "NAME", "");
    settings.modelFolder = file.getString("modelFolder", "DIR", "");
    settings.sourceFolder = file.getString("sourceFolder", "DIR", "");
    settings.simulinkModelFolder = file.getString("simulinkModelFolder", "DIR", "");
    settings.onlyConstant = isOn("deleteUnnecessaryVariable", "Only Constant");
    settings.exceptArray = isOn("deleteUnnecessaryVariable", "Except Array");
    settings.deleteAll = isOn("deleteUnnecessaryVariable", "All");
    for (int i = 0; i < 5; ++i)
        settings.permit[i] = isOn(modelOptionSections[i], "permition");
    // No more lines than the section has keys: a count beyond them would only add "Not Found" lines, up
    // to billions of them.
    const long long count = std::min<long long>(std::strtoll(value("outline", "line").c_str(), nullptr, 10),
                                                static_cast<long long>(file.keyCount("outline")));
    settings.outline.clear();
    // In a section with the three keys line, outline0 and outline1, line=2 reads two lines, while
    // line=5000000 is cut to three and the third comes back as "Not Found".
    for (long long i = 0; i < count; ++i)
        settings.outline.push_back(value("outline", ("outline" + std::to_string(i)).c_str()));
    // Reached when the count is zero or negative, as for a missing file, where strtoll makes 0 of
    // "Not Found".
    if (settings.outline.empty())
        settings.outline.emplace_back();
    settings.fSimulink = isOn("Disp Format", "FSimulink");
    return settings;
}

std::vector<std::string> splitOutline(std::string_view text) {
    // Starts with one line and opens another at each break, so "a\r\nb\n" gives "a", "b" and an
    // empty line.
    std::vector<std::string> lines(1);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            lines.emplace_back();
        } else {
            lines.back() += text[i];
        }
    }
    return lines;
}

// Breaks go between lines only, so splitOutline gives the same lines back if there is at least one
// and none holds a break.
std::string joinOutline(const std::vector<std::string>& lines) {
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i)
            text += "\r\n";
        text += lines[i];
    }
    return text;
}

bool isPlainModelName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\\') == std::string_view::npos;
}
