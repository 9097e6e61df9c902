#include "StdPlus.h"

#include "Errors.h"

#include <cstdlib>

void* StdPlus_chkMalloc(void* pointer, const char* file, int line) {
    if (pointer == nullptr)
        Errors_printf(file, line, StdPlus_Err_MallocFailure, "StdPlus_Err_MallocFailure",
                      "malloc できません");
    return pointer;
}

void* StdPlus_malloc(size_t size) {
    // A zero-byte request still gets a block of its own.
    return StdPlus_chkMalloc(std::malloc(size == 0 ? 1 : size), "Stdplus", __LINE__);
}

void StdPlus_chkFree(void*, const char*, int) {}

void StdPlus_free(void* pointer) {
    StdPlus_chkFree(pointer, "Stdplus", __LINE__);
    std::free(pointer);
}
