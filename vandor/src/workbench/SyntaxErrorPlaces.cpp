#include "workbench/SyntaxErrorPlaces.h"

#include "HandOffFiles.h"
#include "PathUtil.h"
#include "TextFile.h"
#include "workbench/PrepexpScript.h"
#include "workbench/PreprocessMessages.h"
#include "workbench/ToolRunner.h"

#include <cctype>
#include <map>
#include <optional>

namespace {

// The cast is needed because isspace is undefined for negative char values, which bytes of
// non-ASCII text can be. An empty line counts as blank.
bool blank(const std::string& line) {
    for (char c : line)
        if (!std::isspace(static_cast<unsigned char>(c)))
            return false;
    return true;
}

// A line marker "# <line> "<file>" [flags]": the next line is that line of that file.
std::optional<LineOrigin> lineMarker(const std::string& line) {
    if (line.size() < 5 || line[0] != '#' || line[1] != ' ' || !std::isdigit(static_cast<unsigned char>(line[2])))
        return std::nullopt;
    size_t at = 2;
    int number = 0;
    // The limit stops after nine digits at most, so the number fits an int. A longer number leaves
    // a digit at this position, and the check for a space and quote then rejects the line.
    while (at < line.size() && std::isdigit(static_cast<unsigned char>(line[at])) && number < 100000000)
        number = number * 10 + (line[at++] - '0');
    if (line.compare(at, 2, " \"") != 0)
        return std::nullopt;
    const size_t end = line.find('"', at + 2);
    if (end == std::string::npos)
        return std::nullopt;
    return LineOrigin{line.substr(at + 2, end - at - 2), number};
}

// Serves both for an entry read from the list and for the place found in the user's files, where
// an empty path means not known.
struct ErrorEntry {
    std::string path;
    int line = 0;
};

// "<path>(<line>):<text>", the analyser's form of an entry.
std::optional<ErrorEntry> errorEntry(const std::string& text) {
    const size_t colon = text.find("):");
    if (colon == std::string::npos)
        return std::nullopt;
    const size_t open = text.rfind('(', colon);
    // Requires a path before the parenthesis and one to nine characters inside, so the sum below
    // cannot overflow an int.
    if (open == std::string::npos || open == 0 || colon - open < 2 || colon - open > 10)
        return std::nullopt;
    int line = 0;
    for (size_t i = open + 1; i < colon; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            return std::nullopt;
        line = line * 10 + (text[i] - '0');
    }
    return ErrorEntry{text.substr(0, open), line};
}

// One preprocessed file of M/WORK with the places of its lines in the user's files.
class WorkFilePlaces {
public:
    // Does all the preprocessing up front. On a failure origins_ stays empty, so sourceOf answers
    // not known for each line. The sources are held by reference and must outlive this object.
    WorkFilePlaces(const SyntaxErrorSources& sources, const std::string& name) : sources_(sources), name_(name) {
        const std::string prepared = PathUtil::join({sources.model, "TEMP", name});
        const std::string marked = PathUtil::join({sources.model, "TEMP", "." + name + ".lines"});
        std::optional<std::string> script =
            TextFile::read(PathUtil::join(sources.workingFolder, HandOffFiles::preprocessScript));
        if (!script)
            return;
        // The same preprocessor as the copy was made with, keeping its line markers this time; the
        // paths are the script's arguments, never part of its text.
        const int code = ToolRunner::runToEnd({"/bin/sh", "-c", prepexpLineMarkedText(*script), "prepexp", prepared,
                                               marked, sources.sourceFolder},
                                              sources.workingFolder);
        std::optional<std::string> markedText = TextFile::read(marked);
        // Removed before the results are checked, so that a failed run leaves no marked file
        // behind either.
        TextFile::removeFile(marked);
        std::optional<std::string> work = TextFile::read(PathUtil::join({sources.model, "WORK", name}));
        if (code != 0 || !markedText || !work)
            return;
        origins_ = preprocessedLineOrigins(*work, *markedText);
    }

    // The user's file and line of a line of the preprocessed file; an empty path when not known.
    ErrorEntry sourceOf(int workLine) {
        if (workLine < 1 || size_t(workLine) > origins_.size())
            return {};
        const LineOrigin& origin = origins_[size_t(workLine) - 1];
        const std::string tempFolder = PathUtil::join(sources_.model, "TEMP");
        if (origin.file.rfind(tempFolder + "/", 0) == 0) {
            // A prepared copy: its lines are the extracted copy's, which keeps the source's lines.
            const std::string copyName = origin.file.substr(tempFolder.size() + 1);
            const int line = sourceLineOfCopy(copyName, origin.line);
            if (line <= 0)
                return {};
            return ErrorEntry{PathUtil::join(sources_.sourceFolder, copyName), line};
        }
        // A header of a sub-folder of the sources, read where the user keeps it.
        if (origin.file.rfind(sources_.sourceFolder + "/", 0) == 0 && origin.line > 0)
            return ErrorEntry{origin.file, origin.line};
        return {};
    }

private:
    // Translates a line of a prepared copy to the source's line, or 0 when there is none. The
    // table is built once per copy; if a file cannot be read, an empty table is stored and the
    // read is not tried again.
    int sourceLineOfCopy(const std::string& copyName, int line) {
        auto found = copyLines_.find(copyName);
        if (found == copyLines_.end()) {
            std::optional<std::string> extracted = TextFile::read(PathUtil::join({sources_.model, "CONST", copyName}));
            std::optional<std::string> prepared = TextFile::read(PathUtil::join({sources_.model, "TEMP", copyName}));
            std::vector<int> lines;
            if (extracted && prepared)
                lines = preparedLineSources(*extracted, *prepared);
            found = copyLines_.emplace(copyName, std::move(lines)).first;
        }
        const std::vector<int>& lines = found->second;
        return line >= 1 && size_t(line) <= lines.size() ? lines[size_t(line) - 1] : 0;
    }

    const SyntaxErrorSources& sources_;
    std::string name_;
    std::vector<LineOrigin> origins_;
    std::map<std::string, std::vector<int>> copyLines_;
};

} // namespace

std::vector<LineOrigin> preprocessedLineOrigins(std::string_view preprocessed, std::string_view marked) {
    std::vector<LineOrigin> markedOrigins; // of the lines that are not blank, in order
    LineOrigin next;
    // A marker sets the position for the line after it, and each other line, blank or not,
    // advances it by one. After the marker # 7 "a.c", the lines "int x;", "" and "int y;" record
    // a.c 7 and a.c 9.
    for (const std::string& line : TextFile::splitLines(marked)) {
        if (std::optional<LineOrigin> marker = lineMarker(line)) {
            next = *marker;
            continue;
        }
        if (!blank(line))
            markedOrigins.push_back(next);
        ++next.line;
    }
    std::vector<LineOrigin> origins;
    size_t paired = 0;
    for (const std::string& line : TextFile::splitLines(preprocessed)) {
        if (blank(line)) {
            origins.push_back({});
            continue;
        }
        // A differing count of non-blank lines, here or after the loop, discards everything, since
        // one missing line would shift all later origins.
        if (paired == markedOrigins.size())
            return {};
        origins.push_back(markedOrigins[paired++]);
    }
    if (paired != markedOrigins.size())
        return {};
    return origins;
}

void pointSyntaxErrorsAtSources(const std::string& errorList, const SyntaxErrorSources& sources) {
    std::optional<std::string> list = TextFile::read(errorList);
    if (!list)
        return;
    const std::string workFolder = PathUtil::join(sources.model, "WORK");
    // Keyed by file name, so several errors in one file share a single preprocessor run.
    std::map<std::string, WorkFilePlaces> files;
    std::string told;
    bool changed = false;
    for (const std::string& line : TextFile::splitLines(*list)) {
        std::optional<ErrorEntry> entry = errorEntry(line);
        if (entry && entry->path.rfind(workFolder + "/", 0) == 0) {
            const std::string name = entry->path.substr(workFolder.size() + 1);
            auto found = files.find(name);
            if (found == files.end())
                found = files.try_emplace(name, sources, name).first;
            ErrorEntry source = found->second.sourceOf(entry->line);
            // The source must be readable as well, because its text replaces the analyser's in the
            // entry; otherwise the original line is kept.
            std::optional<std::string> text = source.path.empty() ? std::nullopt : TextFile::read(source.path);
            if (text) {
                const std::vector<std::string> lines = TextFile::splitLines(*text);
                // sourceOf gives a path only with a line of at least 1, so subtracting 1 cannot
                // wrap. A line past the end gets empty text.
                const std::string sourceText = size_t(source.line) <= lines.size() ? lines[size_t(source.line) - 1] : "";
                told += source.path + "(" + std::to_string(source.line) + "):" + sourceText + "\n";
                changed = true;
                continue;
            }
        }
        told += line + "\n";
    }
    // With no entry translated, the list on disk is left untouched.
    if (changed)
        TextFile::write(errorList, told, TextFile::Mode::Truncate, true);
}
