/*
 * Appends printf-style text to a string, measuring it first so that no fixed buffer limits its
 * length.
 */
#include "editor/SvgOut.h"

#include <cstdarg>
#include <cstdio>

void SvgOut_printf(std::string& out, const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length > 0) {
        const size_t start = out.size();
        // vsnprintf also writes a terminating null, so one byte more is reserved and then cut.
        out.resize(start + static_cast<size_t>(length) + 1);
        std::vsnprintf(out.data() + start, static_cast<size_t>(length) + 1, format, args);
        out.resize(start + static_cast<size_t>(length));
    }
    va_end(args);
}
