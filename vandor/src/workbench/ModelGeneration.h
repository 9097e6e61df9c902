// A model generation without its windows: the model is locked (and stays so while the caller keeps the
// result's hold), the generation gets a working folder of its own, the model's work folders are emptied,
// the headers and the chosen sources go through the constant extraction into M/CONST, get the Define
// include into M/TEMP and are preprocessed into M/WORK, the analyser runs on one file or on ALL, its errors are reported, and
// the main diagram *_main.svg is found. The caller hands the result to the application object and, when
// a Simulink model folder is set and the run succeeded, starts the converter.
#pragma once

#include "workbench/GenerationHold.h"

#include <memory>
#include <string>
#include <vector>

// What a generation shows: the progress texts and the message boxes (which wait until closed).
class GenerationReporter {
public:
    virtual ~GenerationReporter() = default;
    virtual void progress(const std::string& text) = 0;
    // The analyser runs are over: the progress display goes away.
    virtual void progressDone() = 0;
    virtual void message(const std::string& text) = 0;
    // Something the generation goes on despite; a message by default.
    virtual void notice(const std::string& text) { message(text); }
    virtual void openInEditor(const std::string& file) = 0;
};

struct GenerationRequest {
    std::string modelFolder;
    std::string modelName;
    std::string sourceFolder;
    // The GUI's working folder: the preprocessing script is there, each generation makes its own working
    // folder in it, and the error list the user is shown is copied there.
    std::string workingFolder;
    std::string kelvanePath;
    std::string file;               // a C file name of the source folder, or "ALL"
    std::vector<std::string> files; // the C files of the source folder in listing order
};

struct GenerationResult {
    bool generated = false;  // the analyser succeeded
    std::string mainDiagram; // M/SVG/<base>_main.svg, empty when none was found
    std::string mainSource;  // <base>.c
    // The model's lock and the generation's working folder, to be kept until the converter has ended;
    // null when the generation stopped before it took them.
    std::shared_ptr<GenerationHold> hold;
};

inline constexpr const char* allFilesChoice = "ALL";

// The *.c files of a folder in listing order (sorted by name), folders left out.
std::vector<std::string> listSourceFiles(const std::string& sourceFolder);

GenerationResult runModelGeneration(const GenerationRequest& request, GenerationReporter& reporter);
