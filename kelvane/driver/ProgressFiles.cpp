#include "driver/ProgressFiles.h"

#include "HandOffFiles.h"
#include "LastWordsFile.h"
#include "TextFile.h"

#include <string>

namespace {

// How far behind the stage file may be while the run goes on: the workbench reads it only once the run
// has ended, and any end the process sees writes the stage standing then. Only a process killed outright
// leaves a stage this much older.
constexpr std::chrono::milliseconds stageRefresh{100};

} // namespace

// The names are fixed, so a link planted in their place is refused rather than followed.
ProgressFiles::ProgressFiles()
    : stageFile_(std::make_unique<LastWordsFile>(HandOffFiles::analyserProgress, true, stageRefresh)) {}

ProgressFiles::~ProgressFiles() = default;

void ProgressFiles::stage(std::string_view line) {
    // A stage named again leaves the file as it is.
    std::string_view standing = stageFile_->standing();
    if (standing.size() == line.size() + 1 && standing.substr(0, line.size()) == line)
        return;
    stageLine_.assign(line);
    stageLine_ += '\n';
    stageFile_->set(stageLine_);
}

std::string_view ProgressFiles::standingStage() const {
    return stageFile_->standing();
}

void ProgressFiles::debug(std::string_view line) {
    TextFile::write(HandOffFiles::analyserDebugProgress, std::string(line) + "\n", TextFile::Mode::Append,
                    true);
}

void ProgressFiles::clearStage() {
    stageFile_->remove();
}
