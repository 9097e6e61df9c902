#include "parser/SyntaxErrors.h"

#include "CodePage.h"
#include "TextFile.h"

#include <iostream>

bool syntaxErrorFlag = false;

namespace SyntaxErrors {

namespace {

// The list is read by people in the user's editor, so its texts use the ANSI code page.
std::string ansiText(std::string_view utf8) {
    return CodePage::utf8ToAnsi(utf8).value_or(std::string(utf8));
}

// The text of the line, empty when the source cannot be read or has no such line.
std::string sourceLine(const std::string& sourcePath, int lineIndex) {
    std::optional<std::string> source = TextFile::read(sourcePath);
    if (!source || lineIndex < 0)
        return {};
    std::vector<std::string> lines = TextFile::splitLines(*source);
    if (static_cast<size_t>(lineIndex) >= lines.size())
        return {};
    return lines[static_cast<size_t>(lineIndex)];
}

} // namespace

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
