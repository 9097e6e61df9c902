// A hash of texts that lets a map or set keyed by std::string be searched with a std::string_view, with
// no string made for the look-up: the scanner, the model's indexes and the drawing look names up by views
// into texts they do not own.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
};
