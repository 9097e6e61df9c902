#include "workbench/PreprocessMessages.h"

#include "TextFile.h"

#include <cctype>

std::vector<int> preparedLineSources(std::string_view source, std::string_view prepared) {
    const std::vector<std::string> sourceLines = TextFile::splitLines(source);
    const std::vector<std::string> copyLines = TextFile::splitLines(prepared);
    std::vector<int> map;
    map.reserve(copyLines.size());
    size_t next = 0;
    for (size_t i = 0; i < copyLines.size(); ++i) {
        if (i == 0) {
            map.push_back(0);
            continue;
        }
        // Lines the copy left out lie between; it never changes a line it keeps.
        size_t found = next;
        while (found < sourceLines.size() && sourceLines[found] != copyLines[i])
            ++found;
        if (found == sourceLines.size()) {
            map.push_back(0);
            continue;
        }
        map.push_back(int(found) + 1);
        next = found + 1;
    }
    return map;
}

namespace {

struct LineShift {
    int copyLine = 0;
    int sourceLine = 0;
};

// One line of the log with the prepared paths written as the source paths; `shift` becomes the last
// location it named.
std::string pointAtSourcesInLine(std::string_view log, const std::vector<PreparedFile>& files, LineShift& shift) {
    std::string told;
    size_t at = 0;
    while (at < log.size()) {
        const PreparedFile* file = nullptr;
        for (const PreparedFile& candidate : files)
            if (!candidate.preparedPath.empty() &&
                log.substr(at, candidate.preparedPath.size()) == candidate.preparedPath)
                // The longest name: M/TEMP/a.c must not take M/TEMP/a.cc's place.
                if (!file || candidate.preparedPath.size() > file->preparedPath.size())
                    file = &candidate;
        if (!file) {
            told += log[at++];
            continue;
        }
        const size_t end = at + file->preparedPath.size();
        size_t digits = end + 1;
        while (digits < log.size() && std::isdigit(static_cast<unsigned char>(log[digits])))
            ++digits;
        if (end < log.size() && log[end] == ':' && digits > end + 1 && digits - end - 1 <= 9) {
            const int line = std::stoi(std::string(log.substr(end + 1, digits - end - 1)));
            const int sourceLine =
                line >= 1 && size_t(line) <= file->sourceLines.size() ? file->sourceLines[size_t(line) - 1] : 0;
            shift = sourceLine > 0 ? LineShift{line, sourceLine} : LineShift{};
            if (sourceLine > 0)
                told += file->sourcePath + ":" + std::to_string(sourceLine);
            else
                told += log.substr(at, digits - at);
            at = digits;
            continue;
        }
        told += file->sourcePath;
        at = end;
    }
    return told;
}

// gcc quotes the line it names as "<blanks><line> | <text>": the number is the copy's too.
bool renumberQuotedLine(std::string& line, const LineShift& shift) {
    size_t digits = line.find_first_not_of(' ');
    if (shift.copyLine == 0 || digits == std::string::npos)
        return false;
    size_t end = digits;
    while (end < line.size() && std::isdigit(static_cast<unsigned char>(line[end])))
        ++end;
    if (end == digits || line.compare(end, 2, " |") != 0 || line.substr(digits, end - digits) != std::to_string(shift.copyLine))
        return false;
    std::string number = std::to_string(shift.sourceLine);
    // Right-aligned in the quote's column, as gcc wrote it.
    const size_t width = end;
    if (number.size() < width)
        number.insert(0, width - number.size(), ' ');
    line.replace(0, end, number);
    return true;
}

} // namespace

std::string pointAtSources(std::string_view log, const std::vector<PreparedFile>& files) {
    std::string told;
    LineShift shift;
    size_t start = 0;
    while (start < log.size()) {
        size_t end = log.find('\n', start);
        end = end == std::string_view::npos ? log.size() : end + 1;
        std::string line(log.substr(start, end - start));
        if (!renumberQuotedLine(line, shift)) {
            // A quote's marker line ("      |   ^~~") keeps the location; any other line ends it.
            const size_t text = line.find_first_not_of(' ');
            if (text == std::string::npos || line[text] != '|')
                shift = LineShift{};
            line = pointAtSourcesInLine(line, files, shift);
        }
        told += line;
        start = end;
    }
    return told;
}
