/*
 * Saves a model in a fixed order: the checks, the folders, the .bm file, then the application's
 * settings, returning at the first failure. The application's fields are assigned only after the
 * folders and the .bm have been written, so a failed save leaves the open model's settings as they
 * were, though folders already made stay on disk.
 */
#include "workbench/ModelSetup.h"

#include "CodePage.h"
#include "PathUtil.h"
#include "TextFile.h"
#include "workbench/DefineHeader.h"
#include "workbench/ModelSettings.h"
#include "workbench/WorkFolders.h"

namespace {

// Falls back to the UTF-8 text when the conversion yields nothing, so a message is still shown.
std::string ansi(const std::string& utf8) {
    return CodePage::utf8ToAnsi(utf8).value_or(utf8);
}

} // namespace

ModelSaveResult saveModel(ModelSettings& app, const ModelSettingsData& settings, bool newModel, bool makeMdl) {
    ModelSaveResult result;
    if (settings.modelFolder.empty() || settings.modelName.empty() || settings.sourceFolder.empty() ||
        (makeMdl && settings.simulinkModelFolder.empty()))
        return result;
    if (!isPlainModelName(settings.modelName)) {
        result.outcome = ModelSaveOutcome::BadName;
        result.message = ansi("モデル名にはフォルダ名を一つだけ指定してください.");
        return result;
    }
    if (modelSettingsHoldLineBreak(settings)) {
        result.outcome = ModelSaveOutcome::BadFolder;
        result.message = ansi("モデル名、フォルダ名と概要には改行を含められません.");
        return result;
    }
    const std::string model = PathUtil::join(settings.modelFolder, settings.modelName);
    // A generation empties the model's work folders, so sources lying in one would be lost.
    const std::string holding = workFolderHoldingSources(model, settings.sourceFolder);
    if (!holding.empty()) {
        result.outcome = ModelSaveOutcome::BadFolder;
        result.message = sourcesInWorkFolderMessage(settings.sourceFolder, holding);
        return result;
    }
    std::vector<std::string> folders = {PathUtil::join(model, "SVG"), PathUtil::join(model, "WORK"),
                                        PathUtil::join(model, "TEMP"), PathUtil::join(model, "CONST")};
    if (makeMdl)
        folders.push_back(settings.simulinkModelFolder);
    for (const std::string& folder : folders)
        if (!TextFile::makeDirectories(folder)) {
            result.outcome = ModelSaveOutcome::CannotWrite;
            result.message = folder + ansi("を作成できませんでした.");
            return result;
        }
    const std::string settingsPath = PathUtil::join(model, settings.modelName + ".bm");
    if (!writeModelSettings(settingsPath, settings)) {
        result.outcome = ModelSaveOutcome::CannotWrite;
        result.message = settingsPath + ansi("を作成できませんでした.");
        return result;
    }
    // Must be worked out before the assignments below, after which the names would be equal.
    // Renaming the open model from A to B counts as new even when the caller passed false.
    result.newModel = newModel || settings.modelFolder != app.modelFolder.str() ||
                      settings.modelName != app.modelName.str();
    app.modelFolder = settings.modelFolder;
    app.modelName = settings.modelName;
    app.sourceFolder = settings.sourceFolder;
    app.simulinkModelFolder = settings.simulinkModelFolder;
    // A model saved again under the same folder and name keeps the Define header it has.
    if (result.newModel)
        writeDefineHeader(PathUtil::join({model, "TEMP", defineHeaderName}), emptyDefineHeaderText());
    app.modelChanged = true;
    result.outcome = ModelSaveOutcome::Saved;
    return result;
}
