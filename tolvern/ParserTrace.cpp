#include "ParserTrace.h"

#include <cstdarg>
#include <cstring>

namespace ParserTrace {

namespace {

constexpr size_t BUFFER_SIZE = 1 << 16;
char buffer[BUFFER_SIZE];
size_t used = 0;
std::FILE* target = nullptr; // the stream the buffered text belongs to; not owned

void putLong(const char* text, size_t length) {
    flush();
    if (length > BUFFER_SIZE) {
        std::fwrite(text, 1, length, target);
        return;
    }
    std::memcpy(buffer, text, length);
    used = length;
}

// Most pieces are a few characters long: copied here without a library call.
inline void put(const char* text, size_t length) {
    if (length > BUFFER_SIZE - used) {
        putLong(text, length);
        return;
    }
    char* out = buffer + used;
    used += length;
    if (length <= 16) {
        while (length-- > 0)
            *out++ = *text++;
        return;
    }
    std::memcpy(out, text, length);
}

inline size_t putNumber(long value) {
    char digits[24];
    char* end = digits + sizeof digits;
    char* p = end;
    // Digits of the magnitude as unsigned, so that the most negative value is written right too.
    unsigned long magnitude =
        value < 0 ? 0ul - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
    do {
        *--p = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0)
        *--p = '-';
    put(p, static_cast<size_t>(end - p));
    return static_cast<size_t>(end - p);
}

} // namespace

int print(std::FILE* stream, const char* format, ...) {
    if (stream != target) {
        flush();
        target = stream;
    }
    int written = 0;
    std::va_list args;
    va_start(args, format);
    const char* literal = format;
    const char* p = format;
    for (; *p; ++p) {
        if (*p != '%')
            continue;
        put(literal, static_cast<size_t>(p - literal));
        written += static_cast<int>(p - literal);
        if (p[1] == 'd') {
            written += static_cast<int>(putNumber(va_arg(args, int)));
            ++p;
        } else if (p[1] == 'l' && p[2] == 'd') {
            written += static_cast<int>(putNumber(va_arg(args, long)));
            p += 2;
        } else if (p[1] == 's') {
            const char* text = va_arg(args, const char*);
            const size_t length = std::strlen(text);
            put(text, length);
            written += static_cast<int>(length);
            ++p;
        } else if (p[1] == '%') {
            put("%", 1);
            ++written;
            ++p;
        } else {
            // The rest of the format, from this conversion on, with the arguments not yet taken.
            flush();
            const int rest = std::vfprintf(target, p, args);
            va_end(args);
            return rest < 0 ? rest : written + rest;
        }
        literal = p + 1;
    }
    put(literal, static_cast<size_t>(p - literal));
    written += static_cast<int>(p - literal);
    va_end(args);
    return written;
}

void flush() {
    if (used > 0 && target)
        std::fwrite(buffer, 1, used, target);
    used = 0;
}

} // namespace ParserTrace
