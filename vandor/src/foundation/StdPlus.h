// The C allocator with a failure report.
#pragma once

#include <cstddef>

// A new block of `size` bytes; a failed allocation reports StdPlus_Err_MallocFailure.
void* StdPlus_malloc(size_t size);
// Reports StdPlus_Err_MallocFailure when `pointer` is null, else returns it.
void* StdPlus_chkMalloc(void* pointer, const char* file, int line);
// Releases a block; null is ignored.
void StdPlus_free(void* pointer);
// Release-side counterpart of StdPlus_chkMalloc; it checks nothing.
void StdPlus_chkFree(void* pointer, const char* file, int line);
