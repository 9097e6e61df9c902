#include "workbench/ConverterRun.h"

#include "FileSystem.h"
#include "HandOffFiles.h"
#include "PathUtil.h"
#include "Process.h"
#include "TextFile.h"

#include <chrono>

bool writeConverterInputs(const std::string& folder, const std::string& listPath) {
    std::string text;
    for (const FileSystem::Entry& entry : FileSystem::listEntries(folder))
        text += entry.name + "\n";
    return TextFile::write(listPath, text, TextFile::Mode::Truncate, true);
}

std::string ConverterRun::logPath() const {
    return PathUtil::join(request_.keptLogFolder.empty() ? request_.workingFolder : request_.keptLogFolder, logName);
}

void ConverterRun::cancel() {
    cancelled_ = true;
    TextFile::write(PathUtil::join(request_.workingFolder, HandOffFiles::converterStop), "",
                    TextFile::Mode::Truncate, true);
}

bool ConverterRun::run() {
    const std::string stopFile = PathUtil::join(request_.workingFolder, HandOffFiles::converterStop);
    const std::string listFile = PathUtil::join(request_.workingFolder, HandOffFiles::converterInputs);
    TextFile::removeFile(stopFile);
    // A stop asked for before this point wrote its file before the removal above: write it again.
    if (cancelled_)
        TextFile::write(stopFile, "", TextFile::Mode::Truncate, true);
    writeConverterInputs(request_.svgFolder, listFile);
    // The converter replaces the model file only once it is complete.
    const std::optional<FileSystem::FileStamp> earlierModel = FileSystem::stampOf(request_.mdlPath);

    Process::RunOptions options;
    options.workingFolder = request_.workingFolder;
    // The converter tells its progress on both streams and its messages and warnings on standard error,
    // so the log keeps standard error alone: everything once, in the order it was said. The parser's
    // trace, hundreds of megabytes for a large model, is left out.
    options.errorPath = PathUtil::join(request_.workingFolder, logName);
    // Ended with the program: a converter left running would write a model the next generation's does not
    // expect.
    options.endsWithCaller = true;
    int pid = Process::start({request_.tolvernPath, "--no-trace", request_.svgFolder, request_.mdlPath,
                              HandOffFiles::converterInputs},
                             options);
    if (pid >= 0) {
        std::optional<std::chrono::steady_clock::time_point> cancelSeen;
        for (;;) {
            if (std::optional<int> code = Process::waitFor(pid, 100)) {
                exitCode_ = *code;
                break;
            }
            if (!cancelled_)
                continue;
            auto now = std::chrono::steady_clock::now();
            if (!cancelSeen)
                cancelSeen = now;
            else if (now - *cancelSeen >= std::chrono::milliseconds(killGraceMs)) {
                Process::kill(pid);
                Process::wait(pid);
                break;
            }
        }
    }
    const std::optional<FileSystem::FileStamp> model = FileSystem::stampOf(request_.mdlPath);
    modelWritten_ = pid >= 0 && exitCode_ == 0 && model && model != earlierModel;
    earlierModelKept_ = !modelWritten_ && model.has_value();
    // The stop file stays behind; the next run removes it before it starts the converter.
    TextFile::write(stopFile, "", TextFile::Mode::Truncate, true);
    TextFile::removeFile(listFile);
    if (!request_.keptLogFolder.empty())
        TextFile::writeAtomically(logPath(),
                                  TextFile::read(PathUtil::join(request_.workingFolder, logName)).value_or(""));
    done_ = true;
    return pid >= 0;
}
