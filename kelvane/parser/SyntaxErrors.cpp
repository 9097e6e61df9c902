#include "parser/SyntaxErrors.h"

#include "CodePage.h"
#include "TextFile.h"
#include "parser/SourceLimits.h"

#include <iostream>
#include <optional>
#include <string>
#include <vector>

bool syntaxErrorFlag = false;

namespace SyntaxErrors {

namespace {

// The list is read by people in the user's editor, so its texts use the ANSI code page.
std::string ansiText(std::string_view utf8) {
    return CodePage::utf8ToAnsi(utf8).value_or(std::string(utf8));
}

// The lines of the source last reported on, so that a file with many errors is read once, not once per
// error.
struct ReadSource {
    std::string path;
    std::vector<std::string> lines;
};
std::optional<ReadSource> lastSource;

// The text of the line, empty when the source cannot be read or has no such line.
std::string sourceLine(const std::string& sourcePath, int lineIndex) {
    if (!lastSource || lastSource->path != sourcePath) {
        InputFile::Result source = InputFile::read(sourcePath, SourceLimits::maxSourceBytes);
        if (source.status != InputFile::Status::Read)
            return {};
        lastSource = ReadSource{sourcePath, TextFile::splitLines(source.text)};
    }
    const std::vector<std::string>& lines = lastSource->lines;
    if (lineIndex < 0 || static_cast<size_t>(lineIndex) >= lines.size())
        return {};
    return lines[static_cast<size_t>(lineIndex)];
}

} // namespace

void forgetSource() {
    lastSource.reset();
}

void report(const std::string& sourcePath, int lineIndex) {
    int lineNumber = lineIndex + 1;
    std::cout << "error in line " << lineNumber << std::endl;

    std::string entry;
    if (!TextFile::exists(listFileName))
        entry = ansiText("以下の行でエラーが発生しました。") + "\n";
    entry += sourcePath + "(" + std::to_string(lineNumber) + "):" + sourceLine(sourcePath, lineIndex) + "\n";
    // A fixed name in the current folder: a link planted in its place is refused, not followed.
    TextFile::write(listFileName, entry, TextFile::Mode::Append, true);

    syntaxErrorFlag = true;
}

} // namespace SyntaxErrors
