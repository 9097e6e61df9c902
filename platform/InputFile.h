// Reads files that come from outside the program: only regular files, and only up to a size limit, so that
// a device, a named pipe or a huge file never makes a reader hang or fill the memory.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace InputFile {

enum class Status {
    Read,       // the whole file is in `text`
    OpenFailed, // missing, not permitted, or any other failure to open
    NotRegular, // a folder, a device, a named pipe or a socket
    TooLarge,   // more than the limit
    ReadFailed, // an error while reading
};

struct Result {
    Status status = Status::OpenFailed;
    std::string text;
};

// The whole content of the regular file at `path` when it holds at most `limit` bytes. Never blocks on
// opening (also not on a named pipe) and never reads more than `limit` + 1 bytes.
Result read(const std::string& path, size_t limit);

// The same into `text`, whose room is used again: a reader of many files keeps one buffer rather than take
// fresh memory for each. `text` holds the whole file when the result is Read, and nothing otherwise.
Status readInto(const std::string& path, size_t limit, std::string& text);

// The regular file at `path` opened for binary reading, for readers that take a file piece by piece; null
// with the reason in `status` when it is not a regular file of at most `limit` bytes. Never blocks on
// opening; the caller closes the stream.
std::FILE* openStream(const std::string& path, size_t limit, Status& status);

} // namespace InputFile
