// What the analyser reads from the model settings file (.bm) that the workbench writes: the model's name
// and folder, the display flags and the optimisation switches.
#pragma once

#include "RWCString.h"

#include <string>
#include <string_view>

struct ModelSettings {
    RWCString modelName;
    RWCString modelFolder;
    bool fSimulink = false;
    bool branchOffLink = false;

    // A missing file or key gives its default: model "test" in the folder "test" of the home folder,
    // both flags off.
    static ModelSettings read(const std::string& settingsPath);

    // The pass letters of the optimisation switches that are on, in the order y z v b a c d e.
    static std::string passLetters(const std::string& settingsPath);

    // <model folder>/<model name>/WORK, where the workbench leaves the prepared sources.
    std::string workFolder() const;

    // True when the model name is one folder name: no separator, not "." or "..". The name becomes a
    // path component of every output, so anything else would lead them out of the model folder.
    bool hasPlainModelName() const;
};

// A switch is on only when its value is exactly "on".
bool isSwitchOn(std::string_view value);
