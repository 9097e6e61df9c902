/*
 * Picks the C sources of a folder that are to be analysed. Each listed name is read under a size
 * limit, and a text that could be read is scanned for a quoted include in its opening lines, which
 * rules the file out.
 */
#include "driver/WorkFolder.h"

#include "PathUtil.h"
#include "TextFile.h"
#include "parser/SourceLimits.h"

#include <algorithm>
#include <optional>

namespace WorkFolder {

namespace {

constexpr size_t linesLookedAt = 10;
constexpr size_t lineBufferBytes = 1024;

} // namespace

bool hasLocalIncludeAtTop(std::string_view text) {
    size_t position = 0;
    for (size_t line = 0; line < linesLookedAt && position < text.size(); ++line) {
        size_t end = text.find('\n', position);
        size_t length = end == std::string_view::npos ? text.size() - position : end - position + 1;
        // The length counts the line break, so the next piece starts on the following line. With
        // the cap, a line of 3000 characters and its break gives pieces of 1023, 1023 and 955,
        // three of the ten looks.
        length = std::min(length, lineBufferBytes - 1);
        std::string_view piece = text.substr(position, length);
        if (piece.starts_with("#include \"") || piece.starts_with("#include\""))
            return true;
        position += length;
    }
    return false;
}

std::vector<std::string> analysableSources(const std::string& folder) {
    std::vector<std::string> sources;
    for (const std::string& name : TextFile::listFolder(folder, "*.c")) {
        std::string path = PathUtil::join(folder, name);
        // A folder, device or pipe named like a source is not one; a source too large to read is kept
        // unread, so that the run reports it.
        InputFile::Result source = InputFile::read(path, SourceLimits::maxSourceBytes);
        if (source.status == InputFile::Status::NotRegular)
            continue;
        if (source.status == InputFile::Status::TooLarge) {
            sources.push_back(path);
            continue;
        }
        // Any other status left at this point drops the file without a report.
        if (source.status == InputFile::Status::Read && !hasLocalIncludeAtTop(source.text))
            sources.push_back(path);
    }
    return sources;
}

} // namespace WorkFolder
