// Runs gcc over a generated translation unit, so that tests can show that printed C is valid C.
#pragma once

#include "Process.h"
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

struct CompileResult {
    bool ok = false;
    std::string diagnostics; // gcc's messages, for the failure report
};

// The near and far pointer modifiers of the analysed sources' compilers mean nothing to gcc.
inline CompileResult compileC(const std::string& translationUnit) {
    namespace fs = std::filesystem;
    fs::path folder = fs::temp_directory_path() / ("kelvane-compile-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    fs::path source = folder / "unit.c";
    fs::path messages = folder / "gcc.txt";
    std::ofstream(source, std::ios::binary) << "#define __near\n#define __far\n" << translationUnit;
    Process::RunOptions options;
    options.outputPath = messages.string();
    options.errorPath = messages.string();
    CompileResult result;
    result.ok = Process::run({"gcc", "-fsyntax-only", "-x", "c", source.string()}, options) == 0;
    std::ifstream in(messages);
    std::ostringstream text;
    text << in.rdbuf();
    result.diagnostics = text.str() + "\n--- translation unit ---\n" + translationUnit;
    fs::remove_all(folder);
    return result;
}
