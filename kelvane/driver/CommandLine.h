// Kelvane's command line:
//   kelvane -b <settings.bm> <file>|ALL <ignored> <optimise>   the workbench's form: inputs in the model's
//                                                              work folder, passes from the settings
//                                                              unless <optimise> is "-n"
//   kelvane -f <file.c> <letters>                              passes named by letters, no settings
// Without arguments, or with a first argument that is no option, the run has no input.
#pragma once

#include "driver/ModelSettings.h"
#include "driver/PassSelection.h"
#include "RWCString.h"

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// What one run is asked to do.
struct RunRequest {
    // Read from the settings file; empty names and both flags off in every other form.
    ModelSettings settings;
    // The sources in the order they are parsed.
    std::vector<RWCString> files;
    PassSelection passes;
};

namespace CommandLine {

// The run the arguments (program path first) ask for. Nothing when the process must end with exit code
// 1: the usage text has then been written to `out`, or the reason to `err`.
std::optional<RunRequest> parse(const std::vector<std::string>& arguments, std::ostream& out,
                                std::ostream& err);

void printUsage(std::string_view program, std::ostream& out);

} // namespace CommandLine
