/*
 * Builds the "tank" model once per test program by copying the fixture sources into a scratch
 * folder, saving a model and running the model generation on it. The outcome, good or bad, is kept
 * in a static that every later call returns. A failure leaves ready false and puts the reason in
 * why, so callers should check ready first. Before a test uses the project, useProject restores
 * the sources and points the application object at the folders.
 */
#include "GeneratedProject.h"

#include "app/CLumasetApp.h"
#include "workbench/ModelGeneration.h"
#include "workbench/ModelSettingsFile.h"
#include "workbench/ModelSetup.h"

#include "TestSupport/ScratchFolder.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Drops progress and editor requests but collects the messages, which become the reason when the
// generation fails.
class SilentReporter : public GenerationReporter {
public:
    void progress(const std::string&) override {}
    void progressDone() override {}
    void message(const std::string& text) override { messages += text + "\n"; }
    void openInEditor(const std::string&) override {}
    std::string messages;
};

// A path compiled in wins over the environment variable. With neither, the result is empty, which
// generate reports as a missing analyser.
std::string analyserPath() {
#ifdef KELVANE_EXE
    return KELVANE_EXE;
#else
    const char* path = std::getenv("KELVANE_EXE");
    return path ? path : "";
#endif
}

// Each early return hands back a project with its paths filled in, ready still false and why set.
GeneratedProject generate(const fs::path& root) {
    GeneratedProject project;
    project.root = root.string();
    fs::permissions(project.root, fs::perms::owner_all, fs::perm_options::replace);
    // The mailslot's endpoint folder: private to this run.
    const std::string runtime = project.root + "/runtime";
    fs::create_directory(runtime);
    fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);

    project.workingFolder = project.root + "/work";
    project.sourceFolder = project.root + "/src";
    project.modelFolder = project.root + "/models";
    project.modelPath = project.modelFolder + "/" + project.modelName;
    fs::create_directories(project.sourceFolder);
    fs::create_directories(project.modelFolder);
    // Without the recursive option only the files directly in the fixture folder are copied, not
    // the contents of subfolders.
    fs::copy(std::string(FIXTURE_DIR) + "/vandor/simulation/project", project.sourceFolder);

    const std::string kelvane = analyserPath();
    if (kelvane.empty() || !fs::exists(kelvane)) {
        project.why = "the analyser is not built";
        return project;
    }
    CLumasetApp app(project.workingFolder);
    ModelSettingsData settings;
    settings.modelName = project.modelName;
    settings.modelFolder = project.modelFolder;
    settings.sourceFolder = project.sourceFolder;
    // Saving comes before the generation because the request below carries only the model's folder
    // and name, not the model object.
    ModelSaveResult saved = saveModel(app.model, settings, true, false);
    if (saved.outcome != ModelSaveOutcome::Saved) {
        project.why = "the model cannot be saved: " + saved.message;
        return project;
    }
    GenerationRequest request;
    request.modelFolder = project.modelFolder;
    request.modelName = project.modelName;
    request.sourceFolder = project.sourceFolder;
    request.workingFolder = project.workingFolder;
    request.kelvanePath = kelvane;
    request.file = allFilesChoice;
    // The list is taken from the copied sources, so the copy above must already be done.
    request.files = listSourceFiles(project.sourceFolder);
    SilentReporter reporter;
    GenerationResult result = runModelGeneration(request, reporter);
    if (!result.generated) {
        project.why = "the model generation failed: " + reporter.messages;
        return project;
    }
    project.ready = true;
    return project;
}

} // namespace

const GeneratedProject& generatedProject() {
    // The folder goes when the test program ends.
    static const TestSupport::ScratchFolder folder("vandor-sim");
    // Declared after the folder, so the folder exists before the generation starts. A failed
    // result is kept as well: the generation is not tried again in the same run.
    static const GeneratedProject project = generate(folder.path());
    return project;
}

// Does not check that the project is ready. It empties the shared source folder, so anything an
// earlier test left or changed there is lost.
void useProject(CLumasetApp& app, const GeneratedProject& project) {
    // Each test builds in a fresh copy of the sources.
    fs::remove_all(project.sourceFolder);
    // The folder must be empty here, since a plain copy treats an existing target file as an
    // error.
    fs::create_directories(project.sourceFolder);
    fs::copy(std::string(FIXTURE_DIR) + "/vandor/simulation/project", project.sourceFolder);
    // The copy is the generated sources, not an edit made since: it keeps a time before the generation.
    for (const fs::directory_entry& entry : fs::directory_iterator(project.sourceFolder))
        fs::last_write_time(entry.path(), fs::file_time_type::clock::now() - std::chrono::hours(24));
    app.model.modelFolder = project.modelFolder;
    app.model.modelName = project.modelName;
    app.model.sourceFolder = project.sourceFolder;
    app.session.simFunction = "tank_step";
    app.session.simInterval = 100;
    app.session.simEnd = 1000;
    app.session.compilerBatPath = project.workingFolder + "/__vandor_compiler.sh";
    app.session.linkerBatPath = project.workingFolder + "/__vandor_linker.sh";
    // This program exits at once with success, so opening an editor during a test shows nothing
    // and does not block.
    app.tools.editorPath = "/bin/true";
}
