// Reading and writing "profile" settings files ([section] then key=value lines) with the semantics the
// programs were written against: section and key names compare case-insensitively, values are trimmed and
// lose one pair of surrounding quotes, a missing key yields the caller's default.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ProfileFile {

// The value of `key` in `section`, or `defaultValue`. A result longer than `bufferSize - 1` bytes is cut
// to that length, as a caller's fixed buffer would hold it (bufferSize 0 gives an empty text).
std::string getString(const std::string& file, const std::string& section, const std::string& key,
                      const std::string& defaultValue, size_t bufferSize = static_cast<size_t>(-1));

// The value read as a decimal integer (leading digits, optional sign); `defaultValue` when missing.
int getInt(const std::string& file, const std::string& section, const std::string& key, int defaultValue);

// The key names of a section, in file order.
std::vector<std::string> keys(const std::string& file, const std::string& section);

// True when the text holds a line end (CR or LF), which no name or value of a settings file may: it would
// end the line and let the rest be read as lines of their own.
bool holdsLineBreak(std::string_view text);

// Sets `key` in `section` to `value`, creating the file, section or key as needed; nothing as value
// deletes the key. Other lines keep their place. The file is replaced whole, never left half written.
// False, and the file as it was, when a name or the value holds a line break.
bool writeString(const std::string& file, const std::string& section, const std::string& key,
                 const std::optional<std::string>& value);

// Removes a whole section.
bool deleteSection(const std::string& file, const std::string& section);

// A settings text read once, for a reader of many keys: every look-up answers as getString would, in
// constant time, where getString reads the file again.
class Snapshot {
public:
    explicit Snapshot(std::string_view text);
    std::string getString(const std::string& section, const std::string& key,
                          const std::string& defaultValue) const;
    // The number of keys the section holds (the first section of that name, as getString reads it).
    size_t keyCount(const std::string& section) const;

private:
    // By lower-case name: the first section's keys, each with its first value.
    std::unordered_map<std::string, std::unordered_map<std::string, std::string>> sections_;
};

} // namespace ProfileFile
