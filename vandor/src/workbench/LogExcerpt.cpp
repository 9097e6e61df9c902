/*
 * Shortens a program's log to a few lines for a message box. logExcerpt and logTail read the file
 * through excerpt, which passes the text to textExcerpt; that one never opens logPath, so a caller
 * can pass text it has changed itself.
 */
#include "workbench/LogExcerpt.h"

#include "CodePage.h"
#include "TextFile.h"

#include <optional>
#include <vector>

namespace {

// The GUI's texts are kept in the ANSI code page.
std::string ansi(const std::string& utf8) {
    // Text that cannot be converted is shown as it was.
    return CodePage::utf8ToAnsi(utf8).value_or(utf8);
}

std::string excerpt(const std::string& logPath, size_t maxLines, bool fromEnd) {
    std::optional<std::string> text = TextFile::read(logPath);
    if (!text)
        return ansi("(ログ ") + logPath + ansi(" がありません)");
    return textExcerpt(*text, logPath, maxLines, fromEnd);
}

} // namespace

std::string textExcerpt(std::string_view text, const std::string& logPath, size_t maxLines, bool fromEnd) {
    std::vector<std::string> lines;
    // Empty lines are dropped before counting, so they use up none of maxLines.
    for (std::string& line : TextFile::splitLines(text))
        if (!line.empty())
            lines.push_back(std::move(line));
    if (lines.empty())
        return ansi("(ログ ") + logPath + ansi(" は空です)");
    const bool more = lines.size() > maxLines;
    // With 45 lines and a limit of 20, the tail starts at index 25; a log within the limit is
    // shown whole.
    const size_t first = more && fromEnd ? lines.size() - maxLines : 0;
    std::string shown;
    if (more && fromEnd)
        shown += ansi("(前略: ") + logPath + ")\n";
    for (size_t i = first; i < lines.size() && i < first + maxLines; ++i)
        // A log line can be a whole file long; a box shows its start.
        shown += (lines[i].size() > 300 ? lines[i].substr(0, 300) + "..." : lines[i]) + "\n";
    if (more && !fromEnd)
        shown += ansi("... (続きは ") + logPath + ")\n";
    return shown;
}

std::string logExcerpt(const std::string& logPath, size_t maxLines) {
    return excerpt(logPath, maxLines, false);
}

std::string logTail(const std::string& logPath, size_t maxLines) {
    return excerpt(logPath, maxLines, true);
}
