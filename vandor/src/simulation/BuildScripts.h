// The scripts of the simulation build: the compiler script and the linker script beside the GUI (in its
// working folder) and the build script in the source folder that compiles every needed C file and links
// them. gcc and "other" compilers get POSIX shell scripts, run as /bin/sh script args, with every value
// single-quoted. The Windows compilers (cl with link, bcc32) get the batch files their Windows setup
// needs; they are written for reference and cannot run on Linux.
#pragma once

#include "workbench/CompilerKind.h"

#include <string>
#include <vector>

struct CompilerScriptSettings {
    CompilerInfo compiler;     // from the compiler's path
    std::string toolPath;      // the compiler's path as the user gave it
    std::string harnessFolder; // the windows.h and windows.c stand-ins the harness is built with
    // The model's Define header, given to every compiled file as the generation gave it to every
    // prepared one; empty for none. Only the gcc-like compilers take it.
    std::string defineHeader;
};

std::string compilerScriptText(const CompilerScriptSettings& settings);
std::string linkerScriptText(const CompilerScriptSettings& settings);

struct ExeScriptSettings {
    int compilerKind = CompilerKind_Gcc;
    std::string sourceFolder;
    std::string compilerScript;            // path of the compiler script
    std::string linkerScript;              // path of the linker script
    std::string exeName;                   // the executable, in the source folder
    std::string harnessName;               // "__vandor_sim.c"
    std::string wrapperName;               // "__vandor_main.c" when the main wrapper is compiled, else empty
    std::vector<std::string> otherSources; // further C files of the source folder, in listing order
};

std::string exeScriptText(const ExeScriptSettings& settings);

// The build logs, in the source folder.
inline constexpr const char* buildLogName = "__vandor_build_log.txt";   // standard output
inline constexpr const char* buildLog2Name = "__vandor_build_log2.txt"; // standard error

// True when a compiler of this kind can run here.
bool compilerRunsHere(int compilerKind);
