// tolvern [--no-trace] <svg folder> <output .mdl> <list file>: converts a folder of diagrams into one
// Simulink model. The parser's trace goes to standard error with the warnings; --no-trace leaves it out,
// for a caller that keeps standard error as a log of the messages.
#include "run/Converter.h"
#include "StandardStreams.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    // Started with standard error closed, the converter would write its trace into the first file it opens.
    StandardStreams::openMissing();
    // The parser's trace is long; written in large pieces it costs little.
    static char traceBuffer[1 << 16];
    std::setvbuf(stderr, traceBuffer, _IOFBF, sizeof traceBuffer);

    ConverterOptions options;
    // A fixed creation date for reproducible output, as the reproducible-builds convention names it.
    if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH"); epoch && *epoch) {
        const std::time_t fixed = static_cast<std::time_t>(std::strtoll(epoch, nullptr, 10));
        options.clock = [fixed] { return fixed; };
    }
    std::vector<std::string> arguments(argv + 1, argv + argc);
    if (!arguments.empty() && arguments.front() == "--no-trace") {
        options.trace = false;
        arguments.erase(arguments.begin());
    }
    // The finished model stays reachable from here until the process ends, which frees it at once.
    static Conversion* finishedModel = nullptr;
    options.keptModel = &finishedModel;
    int code = runConverter(arguments, options);
    std::fflush(stderr);
    return code;
}
