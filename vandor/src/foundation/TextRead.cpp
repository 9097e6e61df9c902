/*
 * Reads a file through a window of whole blocks, with positions kept as file offsets. Skipping,
 * restoring and seeking only change the position and its multibyte state; TextRead_fetch brings
 * the data in when the position needs it, by sliding the window or loading it afresh. A pointer
 * from one fetch is therefore good only until the next. The searches and the token reader are
 * loops of fetch and skip on top of this. When a map is attached, it is moved and refilled
 * together with the buffer, so both use the same indexes.
 */
#include "TextRead.h"

#include "CodePage.h"
#include "FileX.h"
#include "StrX.h"

#include <algorithm>
#include <cstring>

namespace {

int nextState(bool shiftJis, int previous, unsigned char c) {
    if (shiftJis) {
        // Whatever follows a lead byte is its trail, even if it looks like ASCII: 0x83 0x5C is one
        // character, and its second byte is no backslash.
        if (previous == TextRead_Lead)
            return TextRead_Trail;
        return CodePage::isLeadByte(c) ? TextRead_Lead : TextRead_Single;
    }
    // Bytes of the form 10xxxxxx continue a character only behind a lead or another trail, so E3
    // 81 82 becomes lead, trail, trail. A stray one does not count as a trail.
    if ((c & 0xC0) == 0x80 && (previous == TextRead_Lead || previous == TextRead_Trail))
        return TextRead_Trail;
    return CodePage::isLeadByte(c) ? TextRead_Lead : TextRead_Single;
}

// Classifies window bytes [from, dataEnd), the first from `firstState` when it is known, else from the
// byte before it.
void fillMap(TextRead* reader, size_t from, int firstState) {
    if (reader->map.empty())
        return;
    // Going on from the byte before keeps a character whole when it is split between two reads.
    int previous = from > 0 ? static_cast<int>(reader->map[from - 1]) : static_cast<int>(TextRead_Single);
    for (size_t i = from; i < reader->dataEnd; ++i) {
        int current =
            (i == from && firstState != TextRead_Unclassified)
                ? firstState
                : nextState(reader->shiftJis, previous, static_cast<unsigned char>(reader->buffer[i]));
        reader->map[i] = static_cast<unsigned char>(current);
        previous = current;
    }
    std::fill(reader->map.begin() + static_cast<std::ptrdiff_t>(reader->dataEnd), reader->map.end(),
              static_cast<unsigned char>(TextRead_Single));
}

// Reads window bytes from `from` on, from the file offset they stand for.
void readInto(TextRead* reader, size_t from) {
    // Seeks every time, since the window may have been moved backward or forward since the last
    // read.
    std::fseek(reader->file, static_cast<long>(reader->windowOffset + static_cast<long long>(from)),
               SEEK_SET);
    size_t wanted = reader->windowEnd - from;
    size_t got = wanted > 0 ? std::fread(reader->buffer.data() + from, 1, wanted, reader->file) : 0;
    reader->dataEnd = from + got;
    reader->bytesRead += static_cast<long long>(got);
    // Only a short read marks the end. If the file stops exactly at the window end, this stays
    // false until a later read brings nothing.
    reader->fileEnded = got < wanted;
    std::fill(reader->buffer.begin() + static_cast<std::ptrdiff_t>(reader->dataEnd), reader->buffer.end(),
              '\0');
}

// Rounds down to a block boundary: with blocks of 512, offset 1300 gives 1024.
long long blockStart(const TextRead* reader, long long offset) {
    return offset & ~static_cast<long long>(reader->blockSize - 1);
}

// Re-reads the whole window from the block that holds `offset`.
void loadAt(TextRead* reader, long long offset, int stateAtOffset) {
    reader->windowOffset = blockStart(reader, offset);
    readInto(reader, 0);
    size_t at = static_cast<size_t>(offset - reader->windowOffset);
    if (!reader->map.empty()) {
        // Bytes in front of the position cannot be classified from here.
        std::fill(reader->map.begin(),
                  reader->map.begin() + static_cast<std::ptrdiff_t>(std::min(at, reader->dataEnd)),
                  static_cast<unsigned char>(TextRead_Unclassified));
        // A state saved with the position seeds the map, so returning into the middle of a
        // character still finds a trail byte there. A position behind the data has nothing to
        // classify.
        if (at < reader->dataEnd)
            fillMap(reader, at, stateAtOffset == TextRead_Unclassified ? TextRead_Single : stateAtOffset);
    }
}

} // namespace

void TextRead_open(TextRead* reader, const std::string& path, size_t bufferSize, size_t blockSize) {
    TextRead_openStream(reader, FileX_open(path, "rb"), bufferSize, blockSize);
}

void TextRead_openStream(TextRead* reader, std::FILE* file, size_t bufferSize, size_t blockSize) {
    // Starting from a fresh reader also drops the map, so TextRead_setMbMap has to follow each
    // opening. A stream the reader still holds is not closed here; close it first.
    TextRead fresh;
    fresh.file = file;
    fresh.blockSize = blockSize;
    fresh.buffer.assign(bufferSize, '\0');
    // Taking one off the size leaves room for the NUL behind the data: a buffer of 4096 with
    // blocks of 512 holds 7 blocks, one of 4097 holds 8.
    fresh.windowEnd = (bufferSize - 1) / blockSize * blockSize;
    *reader = std::move(fresh);
    readInto(reader, 0);
}

// A second call does nothing, because the pointer is cleared.
void TextRead_close(TextRead* reader) {
    if (reader->file)
        std::fclose(reader->file);
    reader->file = nullptr;
}

// The first byte of the window is taken as the start of a character, so attach the map while that
// holds, as it does right after opening.
void TextRead_setMbMap(TextRead* reader) {
    reader->shiftJis = CodePage::isShiftJis();
    reader->map.assign(reader->buffer.size(), TextRead_Single);
    fillMap(reader, 0, TextRead_Unclassified);
}

// Loads afresh when the position lies outside the window, and slides the window when too few bytes
// follow it. With blocks of 4 and a window of 12 at offset 0, position 10 and need 4 reach past
// 12: bytes 8 to 11 move to the front and 8 more are read from offset 12. Sliding leaves the
// position in the first block, so need must not exceed windowEnd - blockSize + 1.
const char* TextRead_fetch(TextRead* reader, size_t need) {
    // The saved state is passed along because the map of the old window is about to be
    // overwritten.
    if (reader->pos < reader->windowOffset ||
        reader->pos >= reader->windowOffset + static_cast<long long>(reader->windowEnd))
        loadAt(reader, reader->pos, reader->state);
    size_t at = static_cast<size_t>(reader->pos - reader->windowOffset);
    // A need of 0 still asks for one byte. Once the file has ended, a shorter rest is accepted and
    // the NUL behind it can be read.
    if (at + std::max<size_t>(need, 1) > reader->dataEnd && !reader->fileEnded) {
        // The block that holds the position becomes the first block of the window.
        size_t keep = static_cast<size_t>(blockStart(reader, reader->pos) - reader->windowOffset);
        if (keep > 0) {
            std::memmove(reader->buffer.data(), reader->buffer.data() + keep, reader->dataEnd - keep);
            if (!reader->map.empty())
                std::memmove(reader->map.data(), reader->map.data() + keep, reader->dataEnd - keep);
            reader->windowOffset += static_cast<long long>(keep);
            reader->dataEnd -= keep;
            at -= keep;
        }
        size_t from = reader->dataEnd;
        readInto(reader, from);
        // Classification continues from the last byte kept, whose state was moved along with it.
        fillMap(reader, from, TextRead_Unclassified);
    }
    reader->limit = need == 0 ? reader->windowEnd : std::min(at + need, reader->windowEnd);
    if (at >= reader->dataEnd)
        return nullptr;
    return reader->buffer.data() + at;
}

TextRead_Pos TextRead_getPos(const TextRead* reader) {
    TextRead_Pos saved{reader->pos, reader->state};
    long long at = reader->pos - reader->windowOffset;
    // The map knows more than the stored state, which every skip resets. The range check is needed
    // because the position may lie outside the window until the next fetch.
    if (!reader->map.empty() && at >= 0 && at < static_cast<long long>(reader->dataEnd))
        saved.state = reader->map[static_cast<size_t>(at)];
    return saved;
}

void TextRead_restore(TextRead* reader, const TextRead_Pos& saved) {
    reader->pos = saved.offset;
    reader->state = saved.state;
}

void TextRead_seekSkip(TextRead* reader, const TextRead_Pos& saved, size_t n) {
    TextRead_restore(reader, saved);
    TextRead_skip(reader, n);
}

// May go beyond the window or even the file; the next fetch sorts that out. The state becomes
// unknown because the bytes passed over are not looked at.
void TextRead_skip(TextRead* reader, size_t n) {
    reader->pos += static_cast<long long>(n);
    reader->state = TextRead_Unclassified;
}

void TextRead_skipToEnd(TextRead* reader) {
    reader->pos = reader->windowOffset + static_cast<long long>(reader->windowEnd);
    reader->state = TextRead_Unclassified;
}

// The pointer must come from the latest fetch, as an older one may belong to a window that has
// since moved.
void TextRead_setPtr(TextRead* reader, const char* pointer) {
    reader->pos = reader->windowOffset + (pointer - reader->buffer.data());
    reader->state = TextRead_Unclassified;
}

// Does not load anything, so fetch first; without a map, or outside the window, the answer is
// false.
bool TextRead_isTrail(const TextRead* reader) {
    long long at = reader->pos - reader->windowOffset;
    return !reader->map.empty() && at >= 0 && at < static_cast<long long>(reader->dataEnd) &&
           reader->map[static_cast<size_t>(at)] == TextRead_Trail;
}

const char* TextRead_skipWhile(TextRead* reader, std::string_view set) {
    while (const char* p = TextRead_fetch(reader, 1)) {
        if (set.find(*p) == std::string_view::npos)
            return p;
        TextRead_skip(reader, 1);
    }
    return nullptr;
}

const char* TextRead_findChar(TextRead* reader, std::string_view set, size_t offset) {
    while (const char* p = TextRead_fetch(reader, 1)) {
        if (set.find(*p) != std::string_view::npos && !TextRead_isTrail(reader)) {
            TextRead_skip(reader, offset);
            // This can be null although the character was found, when the offset leads behind the
            // last byte of the file.
            return TextRead_fetch(reader, 0);
        }
        TextRead_skip(reader, 1);
    }
    return nullptr;
}

const char* TextRead_findString(TextRead* reader, std::string_view key, size_t offset, bool caseSensitive) {
    // Lives outside the loop to carry a partly matched key from one piece to the next.
    int partial = 0;
    while (const char* p = TextRead_fetch(reader, 0)) {
        size_t at = static_cast<size_t>(reader->pos - reader->windowOffset);
        std::string_view piece(p, reader->dataEnd - at);
        long long pieceOffset = reader->pos;
        if (std::optional<long> found = StrX_searchStream(piece, key, caseSensitive, partial)) {
            // The result counts from the start of the piece. For a key whose first two bytes ended
            // the piece before, it has to be -2 to give the true start.
            reader->pos = pieceOffset + *found + static_cast<long long>(offset);
            reader->state = TextRead_Unclassified;
            return TextRead_fetch(reader, 0);
        }
        // Nothing found: moving behind the whole piece makes the next fetch load more or report
        // the end.
        reader->pos = pieceOffset + static_cast<long long>(piece.size());
    }
    return nullptr;
}

void TextRead_readToken(TextRead* reader, std::string& out, std::string_view delimiters, bool quoted) {
    out.clear();
    const char* p = TextRead_fetch(reader, 1);
    if (p == nullptr)
        return;
    bool inQuotes = quoted && *p == '"';
    if (inQuotes) {
        TextRead_skip(reader, 1);
        // Inside quotes only a quote can end the token, so blanks and ">" become part of it.
        delimiters = "\"";
    }
    // Two bytes are needed to tell a closing quote from a pair. If the data ends first, the token
    // is what was read so far.
    while ((p = TextRead_fetch(reader, 2)) != nullptr) {
        if (delimiters.find(*p) != std::string_view::npos) {
            // Both quotes of a pair are kept, so "a""b" in the file gives a""b.
            if (inQuotes && p[1] == '"') {
                out += "\"\"";
                TextRead_skip(reader, 2);
                continue;
            }
            // The closing quote is consumed, but an ordinary delimiter is left for the caller to
            // examine.
            if (inQuotes)
                TextRead_skip(reader, 1);
            return;
        }
        out += *p;
        TextRead_skip(reader, 1);
    }
}
