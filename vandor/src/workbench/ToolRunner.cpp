#include "workbench/ToolRunner.h"

#include "PathUtil.h"
#include "Process.h"

namespace ToolRunner {

namespace {

std::string inFolder(const std::string& folder, const std::string& path) {
    if (path.empty() || path.front() == '/' || folder.empty())
        return path;
    return PathUtil::join(folder, path);
}

} // namespace

namespace {

int startLogged(const std::vector<std::string>& argv, const std::string& workingFolder,
                const std::string& logPath) {
    Process::RunOptions options;
    options.workingFolder = workingFolder;
    options.outputPath = inFolder(workingFolder, logPath);
    options.errorPath = options.outputPath;
    // The caller waits for it; a tool that outlived the program would write into the next run's folders.
    options.endsWithCaller = true;
    return Process::start(argv, options);
}

} // namespace

bool execAndWait(const std::vector<std::string>& argv, const std::string& workingFolder,
                 const std::string& logPath) {
    int pid = startLogged(argv, workingFolder, logPath);
    if (pid < 0)
        return false;
    Process::wait(pid);
    return true;
}

int runToEnd(const std::vector<std::string>& argv, const std::string& workingFolder,
             const std::string& logPath) {
    int pid = startLogged(argv, workingFolder, logPath);
    return pid < 0 ? -1 : Process::wait(pid);
}

std::vector<std::string> editorCommand(const std::string& editorPath, const std::string& file) {
    // A fresh installation has no editor set: the desktop's handler opens the file then.
    return {editorPath.empty() ? std::string("xdg-open") : editorPath, file};
}

bool openInEditor(const std::string& editorPath, const std::string& file, const std::string& workingFolder) {
    return Process::startDetached(editorCommand(editorPath, file), workingFolder);
}

} // namespace ToolRunner
