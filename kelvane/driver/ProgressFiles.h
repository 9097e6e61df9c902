// The analyser's progress as the workbench reads it: the stage line in progress_file.txt, the debug log in
// dprogress_file.txt, both in the current folder. A failure to open either is ignored.
#pragma once

#include "common/ProgressSink.h"

#include <memory>
#include <string>

class RewrittenFile;

class ProgressFiles : public ProgressSink {
public:
    ProgressFiles();
    ~ProgressFiles() override;

    void stage(std::string_view line) override;
    void debug(std::string_view line) override;
    // Removes the stage file, so that none is left after a run that reached its end.
    void clearStage();

private:
    // The stage line is rewritten thousands of times in a large run: the file stays open between stages.
    std::unique_ptr<RewrittenFile> stageFile_;
    // The text of the last stage, its room kept for the next.
    std::string stageLine_;
};
