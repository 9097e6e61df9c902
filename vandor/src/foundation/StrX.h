// String and path helpers. Strings are bytes in the ANSI code page; the operations called double-byte
// aware step over whole multibyte characters (Shift-JIS or UTF-8 rules, as the code page says) and never
// match a search character against a trail byte. Paths use '/'; a '\' (as in paths read from files that a
// Windows installation wrote) is a separator too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr size_t StrX_npos = std::string_view::npos;

// Length in bytes of the character at text[pos] (at least 1 inside the text).
size_t StrX_charLength(std::string_view text, size_t pos);

// ---- Bounded copy and concatenation (C strings; cutting is their purpose) ----

// Copies src; at most dstSize - 1 bytes and the terminator; dstSize 0 writes nothing.
char* StrX_cpy(char* dst, const char* src, size_t dstSize);
// Appends src, cutting the result to maxLen characters (the buffer holds maxLen + 1 bytes).
char* StrX_cat(char* dst, const char* src, size_t maxLen);

// ---- In-place edits ----

void StrX_cutHead(std::string& str, size_t n);
void StrX_cutLastByte(std::string& str);
char StrX_getLastByte(std::string_view str);
// Appends the single-byte character c unless the string already ends with it; an empty string stays
// empty.
void StrX_addLastChar(std::string& str, char c);
// Removes the last character when it is the single-byte character c.
std::string& StrX_cutLastChar(std::string& str, char c);
// Removes leading and trailing white space (space, tab, CR, LF, vertical tab, form feed).
std::string& StrX_trim(std::string& str);
// dst = src with single-byte letters lower-cased; multibyte characters unchanged.
void StrX_cpyLower(std::string& dst, std::string_view src);
std::string& StrX_replaceChar(std::string& str, char from, char to);
// Replaces every occurrence of `from` (scanning left to right, never inside inserted text) by `to`.
std::string& StrX_replaceAll(std::string& str, std::string_view from, std::string_view to);

// ---- Search and tests (positions, StrX_npos for none) ----

size_t StrX_findChar(std::string_view str, char c);
size_t StrX_findLastChar(std::string_view str, char c);
size_t StrX_findCharOf(std::string_view str, std::string_view set);
// Byte-wise.
size_t StrX_findByteOf(std::string_view str, std::string_view set);
// The first byte not in the set.
size_t StrX_skipCharsOf(std::string_view str, std::string_view set);
// Searches `key` in one piece of a longer stream, passing the same `partial` count for every piece. The
// result is the key's start relative to the piece; negative when it began in the previous piece.
std::optional<long> StrX_searchStream(std::string_view piece, std::string_view key, bool caseSensitive,
                                      int& partial);
bool StrX_hasMultiByte(std::string_view str);
bool StrX_isSpace(int c);
bool StrX_isAsciiAlpha(int c);
// Skips one leading '+', then each '-' flips the sign; reads decimal digits; returns the position after
// them.
size_t StrX_scanSignedInt(std::string_view text, int& value);

// ---- CSV fields ----

// src as one CSV field: quoted when it holds a comma or a double quote or begins or ends with a blank,
// inner double quotes doubled.
std::string StrX_toCsvField(std::string_view src);
// Reads the field at the start of line into dst; returns the rest behind its comma, or nothing when the
// line ended.
std::optional<std::string_view> StrX_readCsvField(std::string& dst, std::string_view line);
// The n-th field (from 1); nothing when the line is empty or has fewer fields.
std::optional<std::string> StrX_getCsvField(std::string_view line, int n);

// ---- Paths and URLs ----

// The program's full path, used by StrX_toExeFullPath; it starts as the running executable.
void StrX_setProgramPath(const std::string& path);
std::string StrX_getProgramPath();

// Makes a relative path absolute against baseFolder; absolute paths and "file:", "http:", "https:"
// addresses stay.
void StrX_toFullPath(std::string& path, std::string_view baseFolder);
void StrX_toFullPathByFile(std::string& path, std::string_view file);
std::string StrX_toFullPathByCurrent(std::string_view path);
std::string StrX_toExeFullPath(std::string_view path);
// Resolves "../" and "./" components; reports StrX_Err_NoMoreParentDir when a ".." has no parent left.
void StrX_resolveDotDirs(std::string& path);
// Turns a path into one relative to baseFolder.
void StrX_toRelPath(std::string& path, std::string_view baseFolder);
void StrX_toRelPathByFile(std::string& path, std::string_view file);
std::string StrX_getFolder(std::string_view path);
// Drops one trailing separator, then cuts at the last separator; the root keeps its "/".
void StrX_cutToFolder(std::string& path);
std::string StrX_getFileName(std::string_view path);
// The text after the last '.', empty when there is none.
std::string StrX_getExt(std::string_view path);
void StrX_chgExt(std::string& path, std::string_view ext);
std::string StrX_getAnchor(std::string_view url);
std::string StrX_getLongPath(std::string_view path);
bool StrX_isNotDriveOrUncPath(std::string_view path);
std::string StrX_toFileUrl(std::string_view path);

// ---- String pool over caller memory ----

struct StrX_Mem {
    char* start = nullptr; // not owned
    char* end = nullptr;
    char* cur = nullptr; // the current string, the last one handed out
};

void StrX_Mem_init(StrX_Mem* pool, char* buffer, size_t size);
void StrX_Mem_clear(StrX_Mem* pool);
// Starts a new empty string behind the current one; reports StrX_Err_MemEmpty when no byte is left.
char* StrX_Mem_next(StrX_Mem* pool);
size_t StrX_Mem_getFreeSize(const StrX_Mem* pool);

// ---- Style values and colours ----

// A colour: red in bits 0-7, green in 8-15, blue in 16-23.
using StrX_Color = uint32_t;

bool StrX_getCssValue(std::string_view style, std::string_view name, std::string& value);
bool StrX_getCssInt(std::string_view style, std::string_view name, int& value);
bool StrX_getCssDouble(std::string_view style, std::string_view name, double& value);
bool StrX_getCssColor(std::string_view style, std::string_view name, StrX_Color& value);
// Reads "x,y x,y ..."; returns the number of points, storing the first `max` of them.
int StrX_scanPoints(std::string_view text, std::vector<int>& xs, std::vector<int>& ys, size_t max = SIZE_MAX);
StrX_Color StrX_getColorValue(std::string_view text);
std::string StrX_getColorText(StrX_Color colour);

// atoi over a view: leading white space, a sign, digits; saturates instead of overflowing.
int StrX_atoi(std::string_view text);
