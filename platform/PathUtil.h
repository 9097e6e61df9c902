// Path handling: '/' inside the programs; '\' accepted as a separator in paths read from files that a
// Windows installation may have written.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace PathUtil {

// Joins two parts with one '/', leaving out empty parts: join("", "a") is "a", never "/a".
std::string join(std::string_view first, std::string_view second);
std::string join(std::initializer_list<std::string_view> parts);

// Rewrites every '\' as '/'.
std::string normalize(std::string_view path);

// Splits on '/' and '\', dropping empty components.
std::vector<std::string> split(std::string_view path);

// The last component ("dir/a.c" -> "a.c").
std::string fileName(std::string_view path);
// The last component without its last extension ("dir/a.b.c" -> "a.b").
std::string stem(std::string_view path);
// The extension with its dot ("a.c" -> ".c"), empty when there is none.
std::string extension(std::string_view path);
// Everything before the last separator, empty when there is none.
std::string parent(std::string_view path);

// True when `path` names `folder` or something inside it, after both are made absolute and their symbolic
// links, "." and ".." are resolved as far as they exist.
bool isSameOrInside(const std::string& path, const std::string& folder);

// The user's home folder ($HOME, else the password database, else "/tmp").
std::string homeFolder();

} // namespace PathUtil
