/*
 * Fills and scans memory that the caller owns, using plain pointer ranges. The buffer functions
 * write at cur, cut at end and return the buffer so that calls can be chained. The record
 * functions step through a range by recordSize and look at one flag byte in each record.
 */
#include "ArrX.h"

#include "Errors.h"

#include <cstring>

void ArrX_init(ArrX* arr, void* memory, size_t size) {
    arr->first = static_cast<char*>(memory);
    arr->last = arr->first + size;
}

void ArrX_Buf_init(ArrX_Buf* buf, void* memory, size_t size) {
    buf->first = buf->cur = static_cast<char*>(memory);
    buf->end = buf->first + size;
}

ArrX_Buf* ArrX_Buf_addChr(ArrX_Buf* buf, char byte) {
    // A buffer of size zero has no last byte to overwrite.
    if (buf->end == buf->first)
        return buf;
    if (buf->cur < buf->end) {
        *buf->cur++ = byte;
    } else {
        buf->end[-1] = byte;
    }
    return buf;
}

ArrX_Buf* ArrX_Buf_addStr(ArrX_Buf* buf, const char* text) {
    size_t freeBytes = static_cast<size_t>(buf->end - buf->cur);
    if (freeBytes == 0)
        return buf;
    size_t length = std::strlen(text);
    // The terminator needs a byte too, so an equal length is already too long. With 4 bytes free,
    // "abcd" is stored as "abc" and a terminator.
    if (length >= freeBytes) {
        std::memcpy(buf->cur, text, freeBytes - 1);
        buf->end[-1] = '\0';
        buf->cur = buf->end;
        return buf;
    }
    std::memcpy(buf->cur, text, length + 1);
    // cur stops on the terminator, so the next append overwrites it and the texts join.
    buf->cur += length;
    return buf;
}

ArrX_Buf* ArrX_Buf_addMem(ArrX_Buf* buf, const void* data, size_t n) {
    size_t freeBytes = static_cast<size_t>(buf->end - buf->cur);
    size_t count = n < freeBytes ? n : freeBytes;
    if (count > 0)
        std::memcpy(buf->cur, data, count);
    buf->cur += count;
    return buf;
}

void ArrX_Able_init(ArrX_Able* arr, void* memory, size_t size, size_t recordSize, size_t flagOffset) {
    ArrX_init(arr, memory, size);
    // A remainder shorter than one record is left alone: 10 bytes with 4-byte records give two
    // records.
    for (char* record = arr->first; record + recordSize <= arr->last; record += recordSize)
        record[flagOffset] = 0;
}

// The flag is not set here. Until the caller marks the record as used, the next call returns the
// same one.
void* ArrX_Able_getEmpty(ArrX_Able* arr, size_t recordSize, size_t flagOffset) {
    for (char* record = arr->first; record + recordSize <= arr->last; record += recordSize)
        if (record[flagOffset] == 0)
            return record;
    Errors_printf("arrx", __LINE__, ArrX_Err_Full, "ArrX_Err_Full", "ArrX_Able が満杯です");
}

void ArrX_Able_forNextUsed(char** position, size_t recordSize, size_t flagOffset, char* last) {
    while (*position < last && (*position)[flagOffset] == 0)
        *position += recordSize;
    // A step can pass last when the range is not a multiple of recordSize; pulling it back lets
    // callers compare with last for equality.
    if (*position > last)
        *position = last;
}
