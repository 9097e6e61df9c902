// The work folders of a model M: M/CONST, M/TEMP, M/WORK and M/SVG, which every generation empties (the
// Define header and sub-folders stay). Settings that would put the user's C sources there
// (by path, or the same folder seen under another path, as a bind mount) are refused.
#pragma once

#include <string>

inline constexpr const char* workFolderNames[4] = {"CONST", "TEMP", "WORK", "SVG"};

// The work folder of the model folder `model` that is the source folder or holds it; empty when none is.
std::string workFolderHoldingSources(const std::string& model, const std::string& sourceFolder);

// What the user is told when a work folder holds the sources (ANSI).
std::string sourcesInWorkFolderMessage(const std::string& sourceFolder, const std::string& workFolder);
