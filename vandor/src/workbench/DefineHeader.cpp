/*
 * Turns the Define header's text into macro and type rows and back, and prepares source text so
 * that it includes that header first. Reading and writing share the guard lines and the tab
 * layout, so what defineHeaderText produces is accepted by readDefineHeader. Text is built in
 * memory by the ...Text functions, and the functions that take a path do the file access around
 * them.
 */
#include "workbench/DefineHeader.h"

#include "TextFile.h"

namespace {

constexpr std::string_view guardLine1 = "#ifndef __VANDOR_DEFINE_H";
constexpr std::string_view guardLine2 = "#define __VANDOR_DEFINE_H";

// The two tab-separated fields of a header line: the text after the first tab up to the next one, then
// the rest without its ';'s.
DefineRow splitFields(std::string_view line) {
    // "typedef\tunsigned char\tU8;" gives "unsigned char" and "U8". A line without a tab gives an
    // empty row, which readDefineHeader drops.
    DefineRow row;
    size_t tab = line.find('\t');
    if (tab == std::string_view::npos)
        return row;
    std::string_view rest = line.substr(tab + 1);
    size_t next = rest.find('\t');
    row.first = std::string(rest.substr(0, next));
    if (next != std::string_view::npos)
        for (char c : rest.substr(next + 1))
            if (c != ';')
                row.second += c;
    return row;
}

bool startsWith(std::string_view text, std::string_view prefix) {
    // substr shortens to the text's length, so a text shorter than the prefix compares unequal
    // instead of throwing.
    return text.substr(0, prefix.size()) == prefix;
}

// Blanks may stand before and after the '#' and before the '<', so "  # include <x.h>" matches
// while #include "x.h" does not.
bool isSystemInclude(std::string_view line) {
    size_t i = 0;
    auto skipBlanks = [&] {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
    };
    skipBlanks();
    if (i >= line.size() || line[i] != '#')
        return false;
    ++i;
    skipBlanks();
    if (line.substr(i, 7) != "include")
        return false;
    i += 7;
    skipBlanks();
    return i < line.size() && line[i] == '<';
}

} // namespace

std::string emptyDefineHeaderText() {
    // The second guard line needs its line end here, or readDefineHeader would refuse the header.
    return std::string(guardLine1) + "\n" + std::string(guardLine2) + "\n#endif";
}

bool readDefineHeader(const std::string& path, std::vector<DefineRow>& macros,
                      std::vector<DefineRow>& types) {
    // Cleared before the read, so a failure cannot leave the caller with earlier rows.
    macros.clear();
    types.clear();
    std::optional<std::string> text = TextFile::read(path);
    if (!text)
        return false;
    std::vector<std::string> lines = TextFile::splitLines(*text);
    // The guard lines count only with their line ends.
    size_t firstEnd = text->find('\n');
    bool guardLinesEnded =
        firstEnd != std::string::npos && text->find('\n', firstEnd + 1) != std::string::npos;
    if (!guardLinesEnded || lines.size() < 2 || lines[0] != guardLine1 || lines[1] != guardLine2)
        return false;
    size_t i = 2;
    // The first line that is not a #define ends the macros for good: a #define below a typedef is
    // not read.
    for (; i < lines.size() && startsWith(lines[i], "#define"); ++i) {
        DefineRow row = splitFields(lines[i]);
        if (!row.first.empty())
            macros.push_back(row);
    }
    for (; i < lines.size() && startsWith(lines[i], "typedef"); ++i) {
        DefineRow row = splitFields(lines[i]);
        if (!row.first.empty() && !row.second.empty())
            types.push_back(row);
    }
    return true;
}

DefineHeaderText defineHeaderText(const std::vector<DefineRow>& macros, const std::vector<DefineRow>& types) {
    DefineHeaderText result;
    std::string& text = result.text;
    text = std::string(guardLine1) + "\n" + std::string(guardLine2) + "\n";
    for (const DefineRow& row : macros) {
        if (row.first.empty()) {
            // Rows below this one are not written, even complete ones. A value without a name sets
            // the flag; a wholly blank row just ends the list.
            result.incompleteRow = result.incompleteRow || !row.second.empty();
            break;
        }
        text += "#define\t" + row.first;
        // A macro without a value gets no second tab and reads back with an empty second field.
        if (!row.second.empty())
            text += "\t" + row.second;
        text += "\n";
    }
    for (const DefineRow& row : types) {
        if (row.first.empty() || row.second.empty()) {
            result.incompleteRow = result.incompleteRow || !row.first.empty() || !row.second.empty();
            break;
        }
        text += "typedef\t" + row.first + "\t" + row.second + ";\n";
    }
    text += "#endif\n";
    return result;
}

std::string insertDefineIncludeText(std::string_view source) {
    std::string out = "#include \"" + std::string(defineHeaderName) + "\"\n";
    size_t start = 0;
    while (start < source.size()) {
        size_t end = source.find('\n', start);
        // The line keeps its own line end, and a last line without one is still copied.
        size_t next = end == std::string_view::npos ? source.size() : end + 1;
        std::string_view line = source.substr(start, next - start);
        if (!isSystemInclude(line))
            out += line;
        start = next;
    }
    return out;
}

bool writeDefineHeader(const std::string& path, std::string_view text) {
    return TextFile::writeAtomically(path, text);
}

bool insertDefineInclude(const std::string& sourcePath, const std::string& destinationPath) {
    std::optional<std::string> source = TextFile::read(sourcePath);
    // An unreadable source stops before the write, so the destination is not touched.
    return source && TextFile::write(destinationPath, insertDefineIncludeText(*source));
}
