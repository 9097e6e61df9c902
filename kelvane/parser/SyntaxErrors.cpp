#include "parser/SyntaxErrors.h"

#include "CodePage.h"
#include "InputFile.h"
#include "TextFile.h"
#include "parser/SourceLimits.h"

#include <iostream>

namespace {

// The list is read by people in the user's editor, so its texts use the ANSI code page.
std::string ansiText(std::string_view utf8) {
    return CodePage::utf8ToAnsi(utf8).value_or(std::string(utf8));
}

} // namespace

std::string SyntaxErrors::sourceLine(const std::string& sourcePath, int lineIndex) {
    if (!lastSource_ || lastSource_->path != sourcePath) {
        InputFile::Result source = InputFile::read(sourcePath, SourceLimits::maxSourceBytes);
        if (source.status != InputFile::Status::Read)
            return {};
        lastSource_ = ReadSource{sourcePath, TextFile::splitLines(source.text)};
    }
    const std::vector<std::string>& lines = lastSource_->lines;
    if (lineIndex < 0 || static_cast<size_t>(lineIndex) >= lines.size())
        return {};
    return lines[static_cast<size_t>(lineIndex)];
}

void SyntaxErrors::appendToList(const std::string& line) {
    std::string entry;
    if (!TextFile::exists(listFileName))
        entry = ansiText("以下の行でエラーが発生しました。") + "\n";
    entry += line + "\n";
    // A fixed name in the current folder: a link planted in its place is refused, not followed.
    TextFile::write(listFileName, entry, TextFile::Mode::Append, true);
}

void SyntaxErrors::report(const std::string& sourcePath, int lineIndex) {
    int lineNumber = lineIndex + 1;
    std::cout << "error in line " << lineNumber << std::endl;
    appendToList(sourcePath + "(" + std::to_string(lineNumber) + "):" + sourceLine(sourcePath, lineIndex));
    syntaxErrorFlag_ = true;
}
