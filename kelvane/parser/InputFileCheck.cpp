/*
 * Judges from a path's status and size whether it may be read, taking file system errors as codes
 * so that they don't throw.
 */
#include "parser/InputFileCheck.h"

#include <filesystem>
#include <system_error>

namespace InputFileCheck {

std::optional<std::string> refusal(const std::string& path, std::uintmax_t maxBytes) {
    std::error_code error;
    std::filesystem::file_status status = std::filesystem::status(path, error);
    if (error || !std::filesystem::exists(status))
        return std::nullopt;
    if (!std::filesystem::is_regular_file(status))
        return std::string("is not a regular file");
    std::uintmax_t size = std::filesystem::file_size(path, error);
    // A file of exactly maxBytes passes. The shift turns bytes into whole MiB, so 64 << 20 is
    // reported as 64.
    if (!error && size > maxBytes)
        return "is larger than " + std::to_string(maxBytes >> 20) + " MiB";
    return std::nullopt;
}

bool isRegularFile(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

} // namespace InputFileCheck
