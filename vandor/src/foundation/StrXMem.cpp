#include "StrX.h"

#include "Errors.h"

#include <cstring>

void StrX_Mem_init(StrX_Mem* pool, char* buffer, size_t size) {
    pool->start = pool->cur = buffer;
    pool->end = buffer + size;
    if (size > 0)
        *buffer = '\0';
}

void StrX_Mem_clear(StrX_Mem* pool) {
    pool->cur = pool->start;
    if (pool->cur < pool->end)
        *pool->cur = '\0';
}

char* StrX_Mem_next(StrX_Mem* pool) {
    char* next = pool->cur < pool->end
                     ? pool->cur + ::strnlen(pool->cur, static_cast<size_t>(pool->end - pool->cur)) + 1
                     : pool->end;
    if (next >= pool->end)
        Errors_printf("strx", __LINE__, StrX_Err_MemEmpty, "StrX_Err_MemEmpty",
                      "アプリ内部のメモリ領域が足りません");
    *next = '\0';
    pool->cur = next;
    return next;
}

size_t StrX_Mem_getFreeSize(const StrX_Mem* pool) {
    if (pool->cur >= pool->end)
        return 0;
    const char* behind = pool->cur + ::strnlen(pool->cur, static_cast<size_t>(pool->end - pool->cur)) + 1;
    return behind < pool->end ? static_cast<size_t>(pool->end - behind) : 0;
}
