/*
 * Builds a path by dropping everything up to the source's last slash or backslash, then appending
 * the ending.
 */
#include "conversion/HandOffFile.h"

#include "PathUtil.h"

std::string handOffFilePath(const std::string& folder, const std::string& source, const std::string& ending) {
    const size_t slash = source.find_last_of("/\\");
    const std::string stem = slash == std::string::npos ? source : source.substr(slash + 1);
    return PathUtil::join(folder, stem + ending);
}
