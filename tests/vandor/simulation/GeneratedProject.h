// A model generated once per test run from the small C project of the fixtures, with the real analyser
// and the workbench's model generation, in a private temporary folder; the mailslot folder is private to
// the run too.
#pragma once

#include <string>

class CLumasetApp;

struct GeneratedProject {
    bool ready = false;
    std::string why; // when not ready
    std::string root;
    std::string workingFolder;
    std::string sourceFolder;
    std::string modelFolder;
    std::string modelName = "tank";
    std::string modelPath; // modelFolder/modelName
};

// The project, generated on first use; not ready (with the reason) when the analyser is missing or fails.
const GeneratedProject& generatedProject();

// Points the application object at the project, with the tank_step function under test and a fresh
// copy of the sources, and the scripts in the working folder.
void useProject(CLumasetApp& app, const GeneratedProject& project);
