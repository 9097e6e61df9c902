// Creating or changing a model from the model settings: the model's folders, its .bm file, the empty
// Define header of a new model, and the model settings part of the application.
#pragma once

#include "workbench/ModelSettingsFile.h"

#include <string>

struct ModelSettings;

enum class ModelSaveOutcome {
    Incomplete,  // a required text is empty: nothing is done, nothing is said
    BadName,     // the model name is not one folder name: `message` says so
    BadFolder,   // a text holds a line break, or the sources are in a work folder: `message` says so
    CannotWrite, // a folder or the .bm could not be made: `message` names it
    Saved,
};

struct ModelSaveResult {
    ModelSaveOutcome outcome = ModelSaveOutcome::Incomplete;
    bool newModel = false;
    std::string message;
};

// `settings.simulinkModelFolder` is empty when no .mdl model is to be made.
ModelSaveResult saveModel(ModelSettings& model, const ModelSettingsData& settings, bool newModel, bool makeMdl);
