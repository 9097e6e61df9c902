#include "driver/ProgressFiles.h"

#include "HandOffFiles.h"
#include "RewrittenFile.h"
#include "TextFile.h"

#include <string>

ProgressFiles::ProgressFiles() = default;
ProgressFiles::~ProgressFiles() = default;

// The names are fixed, so a link planted in their place is refused rather than followed.
void ProgressFiles::stage(std::string_view line) {
    if (!stageFile_)
        stageFile_ = std::make_unique<RewrittenFile>(HandOffFiles::analyserProgress, true);
    // A stage named again leaves the file as it is: the same text would only be written over itself.
    if (stageLine_.size() == line.size() + 1 && std::string_view(stageLine_).substr(0, line.size()) == line)
        return;
    stageLine_.assign(line);
    stageLine_ += '\n';
    stageFile_->write(stageLine_);
}

void ProgressFiles::debug(std::string_view line) {
    TextFile::write(HandOffFiles::analyserDebugProgress, std::string(line) + "\n", TextFile::Mode::Append,
                    true);
}

void ProgressFiles::clearStage() {
    stageFile_.reset();
    TextFile::removeFile(HandOffFiles::analyserProgress);
}
