/*
 * Runs saveModel on the model of a real application object, with all folders inside a scratch
 * folder. A successful save is judged by the files on disk and by the model's name and changed
 * flag; a refused one by its outcome, its message and the absence of any trace in either place.
 * Within a test the saves share one application, so each call starts from what the earlier ones
 * left.
 */
#include "workbench/ModelSetup.h"

#include "app/CLumasetApp.h"

#include "WorkbenchTestSupport.h"

namespace {

// Creates nothing on disk and leaves simulinkModelFolder empty, which matters to the test that
// passes true as the last argument.
ModelSettingsData model(const ScratchFolder& folder, const std::string& name) {
    ModelSettingsData settings;
    settings.modelFolder = folder / "models";
    settings.modelName = name;
    settings.sourceFolder = folder / "src";
    return settings;
}

} // namespace

TEST(ModelSetup, DefineHeaderIsWrittenOnlyForANewModel) {
    ScratchFolder folder;
    CLumasetApp app(folder / "work");
    const std::string header = folder / "models/pump/TEMP/__vandor_define.h";
    ASSERT_EQ(saveModel(app.model, model(folder, "pump"), true, false).outcome, ModelSaveOutcome::Saved);
    EXPECT_EQ(readFile(header), "#ifndef __VANDOR_DEFINE_H\n#define __VANDOR_DEFINE_H\n#endif");
    // Cleared so that the check after the edit shows the second save setting it again.
    app.model.modelChanged = false;

    // The same folder and name: an edit, the header stays.
    writeFile(header, "edited");
    ModelSaveResult edit = saveModel(app.model, model(folder, "pump"), false, false);
    EXPECT_FALSE(edit.newModel);
    EXPECT_EQ(readFile(header), "edited");
    EXPECT_TRUE(app.model.modelChanged);

    // Another name is a new model with its own fresh header.
    ModelSaveResult renamed = saveModel(app.model, model(folder, "valve"), false, false);
    // The third argument was false here as in the edit before, so it is the changed name alone
    // that makes this a new model.
    EXPECT_TRUE(renamed.newModel);
    EXPECT_EQ(app.model.modelName, "valve");
    EXPECT_EQ(readFile(folder / "models/valve/TEMP/__vandor_define.h"),
              "#ifndef __VANDOR_DEFINE_H\n#define __VANDOR_DEFINE_H\n#endif");
    EXPECT_EQ(readFile(header), "edited");
}

TEST(ModelSetup, RefusalsLeaveTheApplicationUnchanged) {
    ScratchFolder folder;
    CLumasetApp app(folder / "work");
    ModelSettingsData noSource = model(folder, "pump");
    noSource.sourceFolder.clear();
    EXPECT_EQ(saveModel(app.model, noSource, true, false).outcome, ModelSaveOutcome::Incomplete);
    // With the last argument true an empty simulinkModelFolder makes the settings incomplete; the
    // same settings pass with false.
    EXPECT_EQ(saveModel(app.model, model(folder, "pump"), true, true).outcome, ModelSaveOutcome::Incomplete);
    EXPECT_EQ(saveModel(app.model, model(folder, ".."), true, false).outcome, ModelSaveOutcome::BadName);
    // A plain file in the folder's place makes creating anything below it fail, whatever rights
    // the test runs with.
    writeFile(folder / "blocked", "a file where the model folder should be");
    ModelSettingsData blocked = model(folder, "pump");
    blocked.modelFolder = folder / "blocked";
    ModelSaveResult result = saveModel(app.model, blocked, true, false);
    EXPECT_EQ(result.outcome, ModelSaveOutcome::CannotWrite);
    EXPECT_EQ(result.message, folder / "blocked/pump/SVG" + "を作成できませんでした.");
    // Checked once after all the refusals, so a change left by any of them would show. The missing
    // models folder also proves that incomplete settings and a bad name are refused before any
    // folder is made.
    EXPECT_TRUE(app.model.modelName.IsEmpty());
    EXPECT_FALSE(app.model.modelChanged);
    EXPECT_FALSE(fileExists(folder / "models"));
}

// The work folders are emptied at every generation: sources in one of them would be deleted.
TEST(ModelSetup, SourcesInAWorkFolderOrATextWithALineBreakAreRefused) {
    ScratchFolder folder;
    CLumasetApp app(folder / "work");
    // This string hides the helper function of the same name, hence ::model below.
    const std::string model = folder / "models/pump";
    // The folder itself, one with a trailing slash, one deeper inside, and a detour:
    // CONST/../WORK/mine is WORK/mine, so comparing the paths as typed would miss it.
    for (const std::string& sources :
         {model + "/WORK", model + "/SVG/", model + "/TEMP/mine", model + "/CONST/../WORK/mine"}) {
        SCOPED_TRACE(sources);
        ModelSettingsData settings = ::model(folder, "pump");
        settings.sourceFolder = sources;
        ModelSaveResult result = saveModel(app.model, settings, true, false);
        EXPECT_EQ(result.outcome, ModelSaveOutcome::BadFolder);
        EXPECT_NE(result.message.find("Ｃソースフォルダ " + sources + " はモデルの作業フォルダ "),
                  std::string::npos)
            << result.message;
    }
    ModelSettingsData broken = ::model(folder, "pump");
    broken.sourceFolder = folder / "src\n[modelFolder]\nDIR=/";
    ModelSaveResult result = saveModel(app.model, broken, true, false);
    EXPECT_EQ(result.outcome, ModelSaveOutcome::BadFolder);
    // BadFolder covers both reasons for a refusal here, so only the message tells a line break
    // from a work folder.
    EXPECT_EQ(result.message, "モデル名、フォルダ名と概要には改行を含められません.");
    EXPECT_TRUE(app.model.modelName.IsEmpty());
    EXPECT_FALSE(fileExists(folder / "models"));

    // A folder beside the work folders, named alike, is the user's.
    ModelSettingsData beside = ::model(folder, "pump");
    // "WORKS" begins with "WORK", so the comparison has to go by whole folder names and not by
    // leading characters.
    beside.sourceFolder = model + "/WORKS";
    EXPECT_EQ(saveModel(app.model, beside, true, false).outcome, ModelSaveOutcome::Saved);
}
