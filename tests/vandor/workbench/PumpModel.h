// The example project as a model of the workbench, for the tests that generate it.
#pragma once

#include "WorkbenchTestSupport.h"

#include "app/CLumasetApp.h"
#include "workbench/DefineHeader.h"
#include "workbench/ModelSetup.h"

#include <filesystem>
#include <string>

// Copies the example project into folder/src and saves its model "pump" as the workbench does, with the
// macro and the type its sources take from the Define settings only. Returns the model's folder, or an
// empty string when the model could not be saved.
inline std::string makePumpModel(CLumasetApp& app, const ScratchFolder& folder) {
    std::filesystem::copy(FIXTURE_DIR "/vandor/workbench/project", folder / "src");
    ModelSettingsData settings;
    settings.modelFolder = folder / "models";
    settings.modelName = "pump";
    settings.sourceFolder = folder / "src";
    settings.simulinkModelFolder = folder / "mdl";
    if (saveModel(app.model, settings, true, true).outcome != ModelSaveOutcome::Saved)
        return {};
    const std::string model = folder / "models/pump";
    writeFile(model + "/TEMP/__vandor_define.h",
              defineHeaderText({{"FLAG_MASK", "0x80"}}, {{"unsigned char", "BYTE"}}).text);
    return model;
}
