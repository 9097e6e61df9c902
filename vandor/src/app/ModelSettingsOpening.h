// Opening a model settings file from the main window: the four names that make the model current.
#pragma once

#include <string>

struct ModelFolders {
    std::string modelName;
    std::string modelFolder;
    std::string sourceFolder;
    std::string simulinkModelFolder;
};

// Reads the names from the .bm file at `path`. Each value is read on its own, whole: an empty value stays
// empty. False, with a message in `error`, when the file cannot be read, a value is missing or the model
// name is not one folder name.
bool readModelFolders(const std::string& path, ModelFolders& folders, std::string& error);
