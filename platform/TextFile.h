// Small file and folder operations shared by the three programs.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace TextFile {

enum class Mode { Truncate, Append };

// Writes `text` to `path`. With `noFollow` a symbolic link planted at `path` is refused, not followed.
// Returns false when the file cannot be opened or written completely.
bool write(const std::string& path, std::string_view text, Mode mode = Mode::Truncate, bool noFollow = false);

// Writes all of `text` to the open descriptor `fd`, again after an interruption; false when the
// system writes less than asked and no more.
bool writeAll(int fd, std::string_view text);

// Writes all of `text` at the start of the open descriptor's file, whatever its offset, again after an
// interruption; false when the system writes less than asked and no more. Uses only system calls that a
// signal handler may make.
bool writeAllAtStart(int fd, std::string_view text);

// Replaces the file whole through ReplacingFile, so readers see the old file or the whole new one, and a
// failure (a full disk, a kill) leaves the old one: the new file keeps the permissions, owner and group of
// the one it replaces, and a symbolic link at `path` stays while the file it names is replaced.
bool writeAtomically(const std::string& path, std::string_view text);

// The whole content of a file, nothing when it cannot be read.
std::optional<std::string> read(const std::string& path);

// Splits text into lines, accepting LF and CR LF; a last line without a line feed is kept whole.
std::vector<std::string> splitLines(std::string_view text);

bool exists(const std::string& path);
bool isDirectory(const std::string& path);
bool removeFile(const std::string& path);
// Creates the folder and its missing parents; true when it exists afterwards.
bool makeDirectories(const std::string& path);

// Names (not paths) of the entries of `folder` matching the shell pattern `pattern` case-insensitively,
// sorted by byte order so that every run sees the same order. Never goes through a shell.
std::vector<std::string> listFolder(const std::string& folder, const std::string& pattern = "*");

} // namespace TextFile
