/*
 * Takes paths apart and puts them together as plain text, with '/' and '\' both counting as
 * separators; the home folder lookup and the containment test also ask the system. The name
 * functions build on one another: stem and extension are cut from the file name, which begins
 * after the last separator. No state is kept between calls.
 */
#include "PathUtil.h"

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <pwd.h>
#include <unistd.h>

namespace PathUtil {

static bool isSeparator(char c) {
    return c == '/' || c == '\\';
}

std::string join(std::string_view first, std::string_view second) {
    if (first.empty())
        return std::string(second);
    if (second.empty())
        return std::string(first);
    std::string out(first);
    if (!isSeparator(out.back()))
        out += '/';
    // Leading separators of the second part are dropped, so an absolute second part does not
    // replace the first: join("a/", "//b") is "a/b".
    size_t skip = 0;
    while (skip < second.size() && isSeparator(second[skip]))
        ++skip;
    out.append(second.substr(skip));
    return out;
}

std::string join(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (std::string_view part : parts)
        out = join(out, part);
    return out;
}

std::string normalize(std::string_view path) {
    std::string out(path);
    for (char& c : out)
        if (c == '\\')
            c = '/';
    return out;
}

std::vector<std::string> split(std::string_view path) {
    std::vector<std::string> parts;
    std::string current;
    for (char c : path) {
        if (isSeparator(c)) {
            if (!current.empty())
                parts.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty())
        parts.push_back(current);
    return parts;
}

static size_t lastSeparator(std::string_view path) {
    size_t slash = path.find_last_of("/\\");
    return slash;
}

std::string fileName(std::string_view path) {
    size_t slash = lastSeparator(path);
    // With a separator at the end, as in "dir/", nothing follows it and the name is empty.
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string stem(std::string_view path) {
    std::string name = fileName(path);
    size_t dot = name.rfind('.');
    // A dot in front belongs to the name: ".profile" is all stem.
    if (dot == std::string::npos || dot == 0)
        return name;
    return name.substr(0, dot);
}

std::string extension(std::string_view path) {
    std::string name = fileName(path);
    size_t dot = name.rfind('.');
    // The same test as in stem, so that the two results add up to the file name: "a.tar.gz" gives
    // "a.tar" and ".gz".
    if (dot == std::string::npos || dot == 0)
        return std::string();
    return name.substr(dot);
}

std::string parent(std::string_view path) {
    size_t slash = lastSeparator(path);
    if (slash == std::string_view::npos)
        return std::string();
    // Cutting here would leave an empty string, which stands for a path without a folder.
    if (slash == 0)
        return "/";
    return std::string(path.substr(0, slash));
}

std::string homeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir)
        return entry->pw_dir;
    return "/tmp";
}

bool isSameOrInside(const std::string& path, const std::string& folder) {
    std::error_code error;
    const std::filesystem::path inner = std::filesystem::weakly_canonical(std::filesystem::absolute(path), error);
    if (error)
        return false;
    const std::filesystem::path outer =
        std::filesystem::weakly_canonical(std::filesystem::absolute(folder), error);
    if (error)
        return false;
    // Compared by component, not as text, so that "/a/bc" does not count as inside "/a/b".
    auto in = inner.begin();
    for (auto out = outer.begin(); out != outer.end(); ++out, ++in) {
        // A trailing separator gives an empty last element.
        if (out->empty() && std::next(out) == outer.end())
            return true;
        if (in == inner.end() || *in != *out)
            return false;
    }
    return true;
}

} // namespace PathUtil
