#include "workbench/LogExcerpt.h"

#include "CodePage.h"
#include "TextFile.h"

#include <optional>

namespace {

// The GUI's texts are kept in the ANSI code page.
std::string ansi(const std::string& utf8) {
    return CodePage::utf8ToAnsi(utf8).value_or(utf8);
}

} // namespace

std::string logExcerpt(const std::string& logPath, size_t maxLines) {
    std::optional<std::string> text = TextFile::read(logPath);
    if (!text)
        return ansi("(ログ ") + logPath + ansi(" がありません)");
    std::string shown;
    size_t lines = 0;
    bool more = false;
    for (const std::string& line : TextFile::splitLines(*text)) {
        if (line.empty())
            continue;
        if (lines == maxLines) {
            more = true;
            break;
        }
        // A log line can be a whole file long; a box shows its start.
        shown += line.size() > 300 ? line.substr(0, 300) + "..." : line;
        shown += "\n";
        ++lines;
    }
    if (lines == 0)
        return ansi("(ログ ") + logPath + ansi(" は空です)");
    if (more)
        shown += ansi("... (続きは ") + logPath + ")\n";
    return shown;
}
