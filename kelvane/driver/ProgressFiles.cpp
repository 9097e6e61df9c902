#include "driver/ProgressFiles.h"

#include "HandOffFiles.h"
#include "TextFile.h"

#include <string>

// The names are fixed, so a link planted in their place is refused rather than followed.
void ProgressFiles::stage(std::string_view line) {
    TextFile::write(HandOffFiles::analyserProgress, std::string(line) + "\n", TextFile::Mode::Truncate, true);
}

void ProgressFiles::debug(std::string_view line) {
    TextFile::write(HandOffFiles::analyserDebugProgress, std::string(line) + "\n", TextFile::Mode::Append,
                    true);
}

void ProgressFiles::clearStage() {
    TextFile::removeFile(HandOffFiles::analyserProgress);
}
