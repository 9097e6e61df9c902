/*
 * Finds the documents folder by reading user-dirs.dirs line by line and taking the quoted value of
 * the first matching entry. An unreadable file, a missing entry or an unusable value leads to the
 * home folder.
 */
#include "Xdg.h"

#include "PathUtil.h"
#include "TextFile.h"

#include <cstdlib>

namespace Xdg {

static std::string configHome() {
    if (const char* folder = std::getenv("XDG_CONFIG_HOME"); folder && *folder == '/')
        return folder;
    return PathUtil::join(PathUtil::homeFolder(), ".config");
}

// The value of a user-dirs.dirs line of the form NAME="value", with "$HOME" at its start expanded.
static std::string userDirValue(const std::string& line, const std::string& home) {
    size_t open = line.find('"');
    size_t close = line.rfind('"');
    // A single quote mark makes both searches meet at the same place, which is refused here as
    // well.
    if (open == std::string::npos || close <= open)
        return std::string();
    std::string value = line.substr(open + 1, close - open - 1);
    if (value.rfind("$HOME", 0) == 0)
        value = home + value.substr(5);
    // Only absolute paths pass.
    if (value.empty() || value[0] != '/')
        return std::string();
    return value;
}

std::string documentsFolder() {
    std::string home = PathUtil::homeFolder();
    std::optional<std::string> text = TextFile::read(PathUtil::join(configHome(), "user-dirs.dirs"));
    if (!text)
        return home;
    for (const std::string& raw : TextFile::splitLines(*text)) {
        size_t start = raw.find_first_not_of(" \t");
        // 18 is the length of "XDG_DOCUMENTS_DIR="; a line starting with # fails the comparison.
        if (start == std::string::npos || raw.compare(start, 18, "XDG_DOCUMENTS_DIR=") != 0)
            continue;
        std::string value = userDirValue(raw.substr(start), home);
        return value.empty() ? home : value;
    }
    return home;
}

} // namespace Xdg
