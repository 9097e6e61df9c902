// Arrays and fill buffers inside memory that the caller owns.
#pragma once

#include <cstddef>

// A memory range [first, last).
struct ArrX {
    char* first = nullptr;
    char* last = nullptr;
};

// A fill buffer: first <= cur <= end. Filling never fails: what does not fit is cut.
struct ArrX_Buf {
    char* first = nullptr;
    char* cur = nullptr;
    char* end = nullptr;
};

// An ArrX range seen as an array of fixed-size records, each with a used-flag byte (0 = empty) at
// `flagOffset`.
using ArrX_Able = ArrX;

void ArrX_init(ArrX* arr, void* memory, size_t size);

void ArrX_Buf_init(ArrX_Buf* buf, void* memory, size_t size);
// Writes the byte at cur and advances; in a full buffer the last byte is overwritten instead.
ArrX_Buf* ArrX_Buf_addChr(ArrX_Buf* buf, char byte);
// Appends the text and its terminator, advancing past the text only; a text that does not fit is cut so
// that the last byte of the buffer holds the terminator, and cur = end.
ArrX_Buf* ArrX_Buf_addStr(ArrX_Buf* buf, const char* text);
// Appends n bytes; when fewer are free, only the free bytes are filled and cur = end.
ArrX_Buf* ArrX_Buf_addMem(ArrX_Buf* buf, const void* data, size_t n);

void ArrX_Able_init(ArrX_Able* arr, void* memory, size_t size, size_t recordSize, size_t flagOffset);
// The first record whose used flag is 0; reports ArrX_Err_Full when there is none.
void* ArrX_Able_getEmpty(ArrX_Able* arr, size_t recordSize, size_t flagOffset);
// Moves *position forward to the first used record at or after it, stopping at `last`.
void ArrX_Able_forNextUsed(char** position, size_t recordSize, size_t flagOffset, char* last);
