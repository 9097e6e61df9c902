/*
 * Works on the text alone: "." and ".." stay ordinary segments.
 */
#include "workbench/PathSegments.h"

std::vector<std::string> splitPathSegments(std::string_view path) {
    std::vector<std::string> segments;
    if (path.empty())
        return segments;
    size_t start = 0;
    // Runs one step past the end so the last segment is stored too: "a/b" gives "a" and "b", "a/"
    // gives "a" and "".
    for (size_t i = 0; i <= path.size(); ++i)
        if (i == path.size() || path[i] == '/' || path[i] == '\\') {
            segments.emplace_back(path.substr(start, i - start));
            start = i + 1;
        }
    return segments;
}

std::string joinPathSegments(const std::vector<std::string>& segments, size_t first, size_t last) {
    std::string out;
    for (size_t i = first; i < last && i < segments.size(); ++i) {
        if (i > first)
            out += '/';
        out += segments[i];
    }
    return out;
}
