// The simulation build: finds the files of the function under test in the analyser's call list, writes
// the harness and its copies into the source folder, writes the compiler and linker scripts and the
// build script, runs the build script and reports the outcome. Runs on the UI thread, which waits for it.
#pragma once

#include "mfc/CString.h"
#include "simulation/SimulationParts.h"

#include <string>

namespace SimulationBuild {

// The simulation executable's name (no suffix on Linux), the harness and the main wrapper.
inline constexpr const char* exeName = "__vandor_module";
inline constexpr const char* harnessName = "__vandor_sim.c";
inline constexpr const char* wrapperName = "__vandor_main.c";
inline constexpr const char* exeScriptName = "__vandor_exe.sh";
inline constexpr const char* compilerScriptName = "__vandor_compiler.sh";
inline constexpr const char* linkerScriptName = "__vandor_linker.sh";

struct Outcome {
    bool built = false;
    std::string message; // the text of the box shown
    std::string title;
    std::string log; // the log opened for a failed build, empty when none
};

// The folder with the windows.h and windows.c stand-ins: "harness" beside the executable when it is
// there, else the source tree's resources.
std::string harnessFolder(const SimulationParts& parts);

// The harness step: copies the constant-extracted source and the constants header into the source
// folder, writes the main wrapper when main lives elsewhere and the harness. Sets simExeName,
// mainWrapperName, harnessName and simPrototypeLine. False, with the reason in `error`, when the harness
// cannot be made from what the user set (the build is then refused).
bool WriteHarness(const SimulationParts& parts, std::string& error);

// The whole build with the compiler at `compilerPath`. Shows the outcome in a message box and returns it.
Outcome Build(const SimulationParts& parts, const CString& compilerPath);

} // namespace SimulationBuild
