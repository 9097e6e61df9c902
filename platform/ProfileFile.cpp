/*
 * Reads and edits settings text line by line. The functions that take a file name load the whole
 * file anew, find the first section of the wanted name and work on the lines up to the next
 * header; the writers change that list of lines and write all of it back. Snapshot parses a text
 * once into hash maps instead, so its rules (first section, first key, names without case, quotes
 * dropped) must stay those of the line scan for both to answer alike.
 */
#include "ProfileFile.h"

#include "TextFile.h"

#include <cstdlib>
#include <string_view>

namespace ProfileFile {

namespace {

// Cuts blanks and tabs only; a carriage return in the text would stay part of it.
std::string trim(std::string_view text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && (text[begin] == ' ' || text[begin] == '\t'))
        ++begin;
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t'))
        --end;
    return std::string(text.substr(begin, end - begin));
}

// Folds A to Z only, so bytes of multibyte characters must match exactly. lowerCase folds the same
// range, which keeps Snapshot's look-ups in step.
bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        char y = b[i] >= 'A' && b[i] <= 'Z' ? static_cast<char>(b[i] - 'A' + 'a') : b[i];
        if (x != y)
            return false;
    }
    return true;
}

// The section name of a "[name]" line, nothing for other lines.
std::optional<std::string> sectionOf(const std::string& line) {
    std::string text = trim(line);
    if (text.size() < 2 || text.front() != '[')
        return std::nullopt;
    // The first ']' ends the name and the rest of the line is ignored: " [ Main ] x" gives "Main",
    // and "[]" gives an empty name.
    size_t close = text.find(']');
    if (close == std::string::npos)
        return std::nullopt;
    return trim(std::string_view(text).substr(1, close - 1));
}

struct Entry {
    std::string key;
    std::string value;
};

// Splits at the first '=', so "a = b=c" gives key "a" and value "b=c". Blank lines, lines starting
// with ';' and lines without '=' give nothing. Quotes are still on the value; readers drop them
// with unquote.
std::optional<Entry> entryOf(const std::string& line) {
    std::string text = trim(line);
    if (text.empty() || text.front() == ';')
        return std::nullopt;
    size_t equals = text.find('=');
    if (equals == std::string::npos)
        return std::nullopt;
    return Entry{trim(std::string_view(text).substr(0, equals)),
                 trim(std::string_view(text).substr(equals + 1))};
}

std::string unquote(std::string value) {
    // Both ends must carry the same quote, and the size check keeps a lone quote from counting as
    // its own partner.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

std::vector<std::string> readLines(const std::string& file) {
    std::optional<std::string> text = TextFile::read(file);
    // A file that cannot be read counts as one without lines, so look-ups in it yield their
    // defaults.
    return text ? TextFile::splitLines(*text) : std::vector<std::string>();
}

bool writeLines(const std::string& file, const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return TextFile::writeAtomically(file, text);
}

// Index range [begin, end) of the lines of a section's body; nothing when the section is absent.
struct Range {
    size_t header;
    size_t begin;
    size_t end;
};

std::optional<Range> findSection(const std::vector<std::string>& lines, const std::string& section) {
    for (size_t i = 0; i < lines.size(); ++i) {
        std::optional<std::string> name = sectionOf(lines[i]);
        if (!name || !sameName(*name, section))
            continue;
        size_t end = i + 1;
        while (end < lines.size() && !sectionOf(lines[end]))
            ++end;
        return Range{i, i + 1, end};
    }
    return std::nullopt;
}

} // namespace

std::string getString(const std::string& file, const std::string& section, const std::string& key,
                      const std::string& defaultValue, size_t bufferSize) {
    std::string value = defaultValue;
    std::vector<std::string> lines = readLines(file);
    if (std::optional<Range> range = findSection(lines, section)) {
        for (size_t i = range->begin; i < range->end; ++i) {
            std::optional<Entry> entry = entryOf(lines[i]);
            if (entry && sameName(entry->key, key)) {
                value = unquote(entry->value);
                break;
            }
        }
    }
    // Must come before the subtraction below, which would wrap around for 0. The cut applies to
    // the default as well: bufferSize 4 leaves "hel" of "hello".
    if (bufferSize == 0)
        return std::string();
    if (value.size() > bufferSize - 1)
        value.resize(bufferSize - 1);
    return value;
}

int getInt(const std::string& file, const std::string& section, const std::string& key, int defaultValue) {
    // A default that stands for "missing", so that a key which is there but holds no digits gives
    // 0 and not defaultValue. "12px" gives 12.
    std::string marker = "\x01";
    std::string text = getString(file, section, key, marker);
    if (text == marker)
        return defaultValue;
    return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

// A key written twice is listed twice here, while Snapshot::keyCount counts it once.
std::vector<std::string> keys(const std::string& file, const std::string& section) {
    std::vector<std::string> names;
    std::vector<std::string> lines = readLines(file);
    if (std::optional<Range> range = findSection(lines, section))
        for (size_t i = range->begin; i < range->end; ++i)
            if (std::optional<Entry> entry = entryOf(lines[i]))
                names.push_back(entry->key);
    return names;
}

bool holdsLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

namespace {

std::string lowerCase(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

} // namespace

Snapshot::Snapshot(std::string_view text) {
    // Entries of a later section of a name read before are left out, as findSection takes the first.
    std::unordered_map<std::string, std::string>* current = nullptr;
    // `current` is null before the first header and inside a repeated section, so entries there
    // are dropped. The pointer stays good while sections are added, because an unordered_map does
    // not move its elements when it grows.
    for (const std::string& line : TextFile::splitLines(text)) {
        if (std::optional<std::string> name = sectionOf(line)) {
            auto [where, isNew] = sections_.try_emplace(lowerCase(*name));
            current = isNew ? &where->second : nullptr;
        } else if (current) {
            if (std::optional<Entry> entry = entryOf(line))
                current->try_emplace(lowerCase(entry->key), unquote(entry->value));
        }
    }
}

std::string Snapshot::getString(const std::string& section, const std::string& key,
                                const std::string& defaultValue) const {
    const auto found = sections_.find(lowerCase(section));
    if (found == sections_.end())
        return defaultValue;
    const auto value = found->second.find(lowerCase(key));
    return value == found->second.end() ? defaultValue : value->second;
}

size_t Snapshot::keyCount(const std::string& section) const {
    const auto found = sections_.find(lowerCase(section));
    return found == sections_.end() ? 0 : found->second.size();
}

bool writeString(const std::string& file, const std::string& section, const std::string& key,
                 const std::optional<std::string>& value) {
    // Checked before the file is read, so a refused call leaves it untouched.
    if (holdsLineBreak(section) || holdsLineBreak(key) || (value && holdsLineBreak(*value)))
        return false;
    std::vector<std::string> lines = readLines(file);
    std::optional<Range> range = findSection(lines, section);
    if (!range) {
        // Deleting from a section that is absent is a success and writes nothing.
        if (!value)
            return true;
        lines.push_back("[" + section + "]");
        lines.push_back(key + "=" + *value);
        return writeLines(file, lines);
    }
    for (size_t i = range->begin; i < range->end; ++i) {
        std::optional<Entry> entry = entryOf(lines[i]);
        if (!entry || !sameName(entry->key, key))
            continue;
        // Keeps the key as the file spells it, not as the caller does; blanks around '=' are lost.
        // Only the first entry of that name is changed or erased, and the function returns right
        // after, as an erase makes `range` stale.
        if (value)
            lines[i] = entry->key + "=" + *value;
        else
            lines.erase(lines.begin() + static_cast<long>(i));
        return writeLines(file, lines);
    }
    if (!value)
        return true;
    // A new key goes after the section's last non-blank line, before blank lines that separate sections.
    size_t at = range->end;
    while (at > range->begin && trim(lines[at - 1]).empty())
        --at;
    lines.insert(lines.begin() + static_cast<long>(at), key + "=" + *value);
    return writeLines(file, lines);
}

bool deleteSection(const std::string& file, const std::string& section) {
    if (holdsLineBreak(section))
        return false;
    std::vector<std::string> lines = readLines(file);
    std::optional<Range> range = findSection(lines, section);
    if (!range)
        return true;
    // Takes the header and all lines up to the next header, comments and blank lines included. A
    // later section of the same name stays, and is the one found from then on.
    lines.erase(lines.begin() + static_cast<long>(range->header),
                lines.begin() + static_cast<long>(range->end));
    return writeLines(file, lines);
}

} // namespace ProfileFile
