// The analyser's progress as the workbench reads it: the stage line in progress_file.txt, the debug log in
// dprogress_file.txt, both in the current folder. A failure to open either is ignored.
#pragma once

#include "common/ProgressSink.h"

#include <memory>
#include <string>

class LastWordsFile;

class ProgressFiles : public ProgressSink {
public:
    ProgressFiles();
    // Leaves the stage standing in its file (an exception ending the run unwinds through here).
    ~ProgressFiles() override;

    void stage(std::string_view line) override;
    void debug(std::string_view line) override;
    // The stage file's text if the run stopped now.
    std::string_view standingStage() const;
    // Removes the stage file, so that none is left after a run that reached its end.
    void clearStage();

private:
    // The stage changes twice for every function drawn and the workbench reads it only after the run: it
    // is kept in memory and written when the run stops, however it stops (see LastWordsFile).
    std::unique_ptr<LastWordsFile> stageFile_;
    // The text of the last stage with its line break, its room kept for the next.
    std::string stageLine_;
};
