// File helpers: opening with a readable error report, existence tests, unique and temporary names, the
// read-only attribute, and the UTF-8 side of the drawing editor (SVG documents are UTF-8, the rest of the
// program works in the ANSI code page).
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

// One UTF-8 output: the caller writes ANSI text into tempPath, FileX_endUtf8Out puts it into path.
struct FileX_TempOut {
    std::string path;
    std::string tempPath;
};

// Opens with the C runtime; a failure reports FileX_Err_CannotReadOpen or FileX_Err_CannotWriteOpen.
std::FILE* FileX_open(const std::string& path, const char* mode);

// True when the file or folder exists; a path whose ".." cannot be resolved counts as absent.
bool FileX_exists(const std::string& path);
bool FileX_isFolder(const std::string& path);

// Creates a new empty file "<temp folder>/<prefix>XXXXXX" exclusively with mode 0600 and returns its name.
std::string FileX_makeTempName(const std::string& prefix);
// The first "<folder>/<prefix><n>.<ext>" (n = 1, 2, ...) that does not exist; the temp folder when
// folder is empty or no folder.
std::string FileX_makeUniqueName(const std::string& folder, const std::string& prefix,
                                 const std::string& ext);

void FileX_setReadOnly(const std::string& path, bool readOnly);

// A temporary file ("unitmp") holding the UTF-8 file converted to the ANSI code page.
std::string FileX_makeAnsiTempOfUtf8(const std::string& utf8Path);
void FileX_removeTemp(const std::string& path);

// Starts a UTF-8 output to targetPath and returns the temporary ANSI file to write.
const std::string& FileX_beginUtf8Out(FileX_TempOut* tempOut, const std::string& targetPath);
// Converts the temporary file into the target as UTF-8, replacing the target in one step, and deletes
// the temporary file. A text that cannot be converted is reported and leaves the target as it was.
void FileX_endUtf8Out(FileX_TempOut* tempOut);

void FileX_copyUtf8ToAnsi(const std::string& dstPath, const std::string& srcPath);
void FileX_copyAnsiToUtf8(const std::string& dstPath, const std::string& srcPath);
// The same conversion between any two iconv character sets.
void FileX_copyConverted(const std::string& dstPath, const std::string& srcPath,
                         const std::string& fromCharset, const std::string& toCharset);

// Converted texts; nothing for an empty text or one that is not valid in its code page.
std::optional<std::string> FileX_utf8ToAnsi(std::string_view text);
std::optional<std::string> FileX_ansiToUtf8(std::string_view text);
