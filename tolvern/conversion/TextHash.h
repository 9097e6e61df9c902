// The hash of a text for the conversion's own tables of names (NameTable.h, MadeSystems.h), whose entries
// keep the order they were made in, so that no output depends on the hash. The names are short (a block's
// or a system's, a few dozen characters) and hashed several times for every element made: the text is taken
// eight bytes a step and mixed by one multiplication a step, where the standard library's hash spends some
// sixty instructions on a name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace TextHash {

// The two halves of the 128-bit product, folded into one word: every bit of either factor moves the high
// bits, which choose a table's slot.
inline uint64_t mix(uint64_t a, uint64_t b) {
    const unsigned __int128 product = static_cast<unsigned __int128>(a) * b;
    return static_cast<uint64_t>(product) ^ static_cast<uint64_t>(product >> 64);
}

inline uint64_t word(const char* at) {
    uint64_t value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

inline uint32_t halfWord(const char* at) {
    uint32_t value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

} // namespace TextHash

inline uint64_t textHash(std::string_view text) {
    using namespace TextHash;
    constexpr uint64_t STEP = 0x9E3779B97F4A7C15u;
    constexpr uint64_t LAST = 0xD6E8FEB86659FD93u;
    const char* at = text.data();
    size_t left = text.size();
    uint64_t hash = mix(left ^ LAST, STEP);
    for (; left >= 8; at += 8, left -= 8)
        hash = mix(hash ^ word(at), STEP);
    // The last one to seven bytes, read without a copy of a length known only at run time: two words of
    // four that may overlap, or the first, middle and last byte.
    uint64_t rest = 0;
    if (left >= 4)
        rest = static_cast<uint64_t>(halfWord(at)) << 32 | halfWord(at + left - 4);
    else if (left > 0)
        rest = static_cast<uint64_t>(static_cast<unsigned char>(at[0])) << 16 |
               static_cast<uint64_t>(static_cast<unsigned char>(at[left / 2])) << 8 |
               static_cast<unsigned char>(at[left - 1]);
    return mix(hash ^ rest, LAST);
}

// textHash for a hashed container of views, where the container's order is never read.
struct TextHasher {
    size_t operator()(std::string_view text) const { return static_cast<size_t>(textHash(text)); }
};
