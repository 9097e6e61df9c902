// Inputs are read whole into memory, so before reading one the analyser makes sure it is an ordinary file
// of a size a C source or a settings file can have: a device (/dev/zero), a pipe or a folder would never
// end or cannot be read, and a file of gigabytes would exhaust memory long before it was analysed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace InputFileCheck {

// The largest source the analyser reads; its model takes a hundred times the source's size and more.
constexpr std::uintmax_t maxSourceBytes = 64u << 20;
// The largest settings file read.
constexpr std::uintmax_t maxSettingsBytes = 1u << 20;

// Why the existing file at `path` must not be read ("is not a regular file", "is larger than 64 MiB"),
// or nothing when it may be, or when it does not exist (the reader then reports that as before).
std::optional<std::string> refusal(const std::string& path, std::uintmax_t maxBytes);

// Whether `path` names a regular file (following links).
bool isRegularFile(const std::string& path);

} // namespace InputFileCheck
