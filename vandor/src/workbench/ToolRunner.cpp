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

bool execAndWait(const std::vector<std::string>& argv, const std::string& workingFolder,
                 const std::string& logPath) {
    Process::RunOptions options;
    options.workingFolder = workingFolder;
    options.outputPath = inFolder(workingFolder, logPath);
    options.errorPath = options.outputPath;
    int pid = Process::start(argv, options);
    if (pid < 0)
        return false;
    Process::wait(pid);
    return true;
}

bool openInEditor(const std::string& editorPath, const std::string& file, const std::string& workingFolder) {
    std::vector<std::string> argv;
    if (editorPath.empty())
        argv = {"xdg-open", file};
    else
        argv = {editorPath, file};
    return Process::startDetached(argv, workingFolder);
}

} // namespace ToolRunner
