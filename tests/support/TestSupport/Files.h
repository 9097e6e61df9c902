// Whole files, read and written byte for byte.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace TestSupport {

// The file's bytes; empty when it cannot be read.
std::string readFile(const std::filesystem::path& path);

// Writes exactly these bytes, making the missing parent folders first; nothing when that fails.
void writeFile(const std::filesystem::path& path, std::string_view bytes);

// Whether anything stands at the path, a link whose target is missing included.
bool fileExists(const std::filesystem::path& path);

// The names of everything in the folder, hidden entries included, sorted.
std::vector<std::string> namesIn(const std::filesystem::path& folder);

} // namespace TestSupport
