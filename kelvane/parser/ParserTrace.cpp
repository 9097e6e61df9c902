#include "parser/ParserTrace.h"

#include <cstdarg>
#include <cstring>

namespace {

// Writes the number as printf("%d") would.
size_t writeNumber(std::FILE* stream, int value) {
    char text[16];
    char* end = text + sizeof text;
    char* p = end;
    unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    do {
        *--p = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0)
        *--p = '-';
    return fwrite_unlocked(p, 1, static_cast<size_t>(end - p), stream);
}

// Whether the format holds no conversion but %d and %s, the only ones bison's trace uses.
bool plainConversions(const char* format) {
    for (const char* p = std::strchr(format, '%'); p; p = std::strchr(p + 2, '%'))
        if (p[1] != 'd' && p[1] != 's')
            return false;
    return true;
}

} // namespace

int traceFprintf(std::FILE* stream, const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    if (!plainConversions(format)) {
        int written = std::vfprintf(stream, format, arguments);
        va_end(arguments);
        return written;
    }
    size_t written = 0;
    const char* text = format;
    for (const char* p = std::strchr(text, '%'); p; p = std::strchr(text, '%')) {
        written += fwrite_unlocked(text, 1, static_cast<size_t>(p - text), stream);
        if (p[1] == 'd') {
            written += writeNumber(stream, va_arg(arguments, int));
        } else {
            const char* string = va_arg(arguments, const char*);
            written += fwrite_unlocked(string, 1, std::strlen(string), stream);
        }
        text = p + 2;
    }
    written += fwrite_unlocked(text, 1, std::strlen(text), stream);
    va_end(arguments);
    return std::ferror(stream) ? -1 : static_cast<int>(written);
}
