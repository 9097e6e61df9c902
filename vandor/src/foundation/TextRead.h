// A buffered reader that keeps a window of a file in memory, whole blocks at a time, with a parallel map
// of the multibyte state of every byte, so that a search never matches a trail byte.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

// Multibyte state of a byte.
enum TextRead_State : unsigned char {
    TextRead_Single = 0,
    TextRead_Lead = 1,
    TextRead_Trail = 2,
    TextRead_Unclassified = 3,
};

// A saved position.
struct TextRead_Pos {
    long long offset = 0;
    int state = TextRead_Unclassified;
};

struct TextRead {
    std::FILE* file = nullptr;      // owned; closed by TextRead_close
    std::vector<char> buffer;       // the window; the data in it is always followed by a NUL
    std::vector<unsigned char> map; // state of every window byte; empty until TextRead_setMbMap
    size_t blockSize = 0;
    size_t windowEnd = 0;       // end of the whole blocks that fit in the buffer
    size_t dataEnd = 0;         // end of the file's data in the window
    size_t limit = 0;           // look-ahead limit of the last fetch
    long long windowOffset = 0; // file offset of buffer[0]
    bool fileEnded = false;     // the data in the window reaches the end of the file
    long long pos = 0;          // current position (file offset)
    int state = TextRead_Unclassified;
    bool shiftJis = false;   // the code page of the map, found once when it is attached
    long long bytesRead = 0; // bytes read from the file so far, re-reads included
};

// Opens the file for binary reading (FileX_open reports a failure); the window holds
// (bufferSize - 1) / blockSize whole blocks; blockSize is a power of two.
void TextRead_open(TextRead* reader, const std::string& path, size_t bufferSize, size_t blockSize);
// The same for a stream the caller opened; the reader owns it from here on.
void TextRead_openStream(TextRead* reader, std::FILE* file, size_t bufferSize, size_t blockSize);
void TextRead_close(TextRead* reader);
// Attaches the multibyte map and fills it for the data in the window.
void TextRead_setMbMap(TextRead* reader);

// The current position with at least `need` bytes (or the rest of the file) in the window; null at or
// behind the end of the data.
const char* TextRead_fetch(TextRead* reader, size_t need);

TextRead_Pos TextRead_getPos(const TextRead* reader);
void TextRead_restore(TextRead* reader, const TextRead_Pos& saved);
void TextRead_seekSkip(TextRead* reader, const TextRead_Pos& saved, size_t n);
void TextRead_skip(TextRead* reader, size_t n);
// The position becomes the window end, so that the next fetch refills.
void TextRead_skipToEnd(TextRead* reader);
// Moves to a pointer into the window returned by a fetch.
void TextRead_setPtr(TextRead* reader, const char* pointer);

// Skips bytes of the set; the new position, or null at the end of the file.
const char* TextRead_skipWhile(TextRead* reader, std::string_view set);
// Finds the next single-byte character of the set; the position becomes it plus offset. Null at the
// end of the file.
const char* TextRead_findChar(TextRead* reader, std::string_view set, size_t offset);
// Finds the next occurrence of key, also across refills; the position becomes its start plus offset.
const char* TextRead_findString(TextRead* reader, std::string_view key, size_t offset, bool caseSensitive);
// Reads a token up to the first byte of the delimiter set. With `quoted` a token that begins with a
// double quote runs to the closing quote instead (two quotes in a row stay in it, and do not end it), and
// the position ends behind that quote; otherwise it ends at the delimiter.
void TextRead_readToken(TextRead* reader, std::string& out, std::string_view delimiters, bool quoted);

// True when the byte at the current position is the trail byte of a multibyte character.
bool TextRead_isTrail(const TextRead* reader);
