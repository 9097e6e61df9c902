// Inputs are read whole into memory, and only through InputFile, which reads regular files up to a limit:
// a device (/dev/zero), a pipe or a folder would never end or cannot be read, and a file of gigabytes
// would exhaust memory long before it was analysed.
#pragma once

#include "InputFile.h"

#include <cstddef>
#include <optional>
#include <string>

namespace SourceLimits {

// The largest source the analyser reads; its model takes a hundred times the source's size and more.
constexpr size_t maxSourceBytes = 64u << 20;
// The largest settings file read.
constexpr size_t maxSettingsBytes = 1u << 20;

// Why a file that InputFile did not read with this limit must not be read ("is not a regular file", "is
// larger than 64 MiB"); nothing for a file that was read or could not be opened (its reader reports that).
inline std::optional<std::string> refusal(InputFile::Status status, size_t limit) {
    if (status == InputFile::Status::NotRegular)
        return std::string("is not a regular file");
    if (status == InputFile::Status::TooLarge)
        return "is larger than " + std::to_string(limit >> 20) + " MiB";
    return std::nullopt;
}

} // namespace SourceLimits
