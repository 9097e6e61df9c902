/*
 * Sends program starts through a replaceable hook, held in one variable shared by the whole
 * process.
 */
#include "app/ProgramStarter.h"

#include "Process.h"

namespace {

std::function<bool(const std::vector<std::string>&)> recorder;

} // namespace

bool startUserProgram(const std::vector<std::string>& argv, const std::string& workingFolder) {
    // The recorder receives the argument vector but not the working folder.
    if (recorder)
        return recorder(argv);
    return Process::startDetached(argv, workingFolder);
}

void setUserProgramRecorder(std::function<bool(const std::vector<std::string>& argv)> newRecorder) {
    recorder = std::move(newRecorder);
}
