// Tolvern's run: reads the listed diagram files, fixes the model up and writes it as one MDL file.
#pragma once

#include "HandOffFiles.h"

#include <cstddef>
#include <ctime>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

class Conversion;

struct ConverterOptions {
    // Progress and stop files, by default fixed names in the current folder.
    std::string progressFile = HandOffFiles::converterProgress;
    std::string stopFile = HandOffFiles::converterStop;
    // The time written as the model's creation date.
    std::function<std::time_t()> clock = [] { return std::time(nullptr); };
    // The parser's trace on standard error.
    bool trace = true;
    // Most blocks, lines and annotations the model file may hold (call subsystems copy their callees): the
    // larger of elementLimit and expansionLimit times the elements the diagrams gave, so that the limit
    // stops calls that expand without bound, never a large program.
    size_t elementLimit = 1000000;
    size_t expansionLimit = 8;
    // Largest list file or diagram file read; the analyser's diagrams stay far below it.
    size_t inputFileLimit = 64u << 20;
    // Where the run's progress words, messages and warnings go; neither is owned.
    std::ostream* out = &std::cout;
    std::ostream* err = &std::cerr;
    // Where a program about to end keeps the run's model instead of freeing it: freeing a model of hundreds
    // of megabytes record by record costs time the ending process would give back at once. Null: the run
    // frees its model.
    Conversion** keptModel = nullptr;
};

// Exit codes of the converter.
enum ExitCode { EXIT_DONE = 0, EXIT_OPEN_ERROR = 1, EXIT_SCANNER_ERROR = 2 };

// Runs a conversion for the arguments <svg folder> <output .mdl> <list file>; returns the exit code.
int runConverter(const std::vector<std::string>& arguments, const ConverterOptions& options = {});
