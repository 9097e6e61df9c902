// A file the analyser must write and could not (a full disk, a file-size limit, a folder it may not
// write): the run stops, names the file on standard error and ends with a failure status, and leaves no
// sign of success behind, so that no caller takes the missing or partial output for a finished one.
#pragma once

#include <string>

struct OutputFailure {
    std::string path;
};

inline void requireWritten(bool written, const std::string& path) {
    if (!written)
        throw OutputFailure{path};
}
