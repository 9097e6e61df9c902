/*
 * Runs a program with both output streams sent to files, then returns their text with the exit
 * code.
 */
#include "TestSupport/RunProgram.h"

#include "Process.h"
#include "TestSupport/Files.h"
#include "TestSupport/ScratchFolder.h"

namespace TestSupport {

RunResult runProgram(const std::vector<std::string>& argv, const std::filesystem::path& folder,
                     const std::vector<std::string>& environment) {
    // Lives until the function returns, so the files are still there when read after the run.
    const ScratchFolder streams("run");
    Process::RunOptions options;
    options.workingFolder = folder.string();
    options.outputPath = (streams / "out").string();
    options.errorPath = (streams / "err").string();
    options.environment = environment;
    RunResult result;
    result.exitCode = Process::run(argv, options);
    result.out = readFile(streams / "out");
    result.err = readFile(streams / "err");
    return result;
}

} // namespace TestSupport
