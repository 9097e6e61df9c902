/*
 * Works out which file a save really replaces and which permission bits the new one gets, by
 * following links one at a time and reading the umask from procfs.
 */
#include "FileReplacement.h"

#include "PathUtil.h"

#include <climits>
#include <cstdlib>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace FileReplacement {

std::string resolveTarget(const std::string& path) {
    std::string current = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info;
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return current;
        char buffer[PATH_MAX];
        const ssize_t n = ::readlink(current.c_str(), buffer, sizeof buffer - 1);
        if (n <= 0)
            return path;
        const std::string link(buffer, static_cast<size_t>(n));
        // A relative link is relative to the folder the link is in.
        current = link[0] == '/' ? link : PathUtil::join(PathUtil::parent(current), link);
    }
    return path;
}

mode_t processUmask() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("Umask:", 0) == 0) {
            char* end = nullptr;
            // strtol skips the tab after the label and reads octal: "0022" gives 022, so a new
            // file gets 0666 & ~022 = 0644.
            const long mask = std::strtol(line.c_str() + 6, &end, 8);
            if (end != line.c_str() + 6 && mask >= 0 && mask <= 0777)
                return static_cast<mode_t>(mask);
        }
    return 077;
}

mode_t modeFor(const std::string& target) {
    struct stat info;
    // Anything but a regular file, a folder or a device for instance, falls through to the umask.
    if (::stat(target.c_str(), &info) == 0 && S_ISREG(info.st_mode))
        return info.st_mode & 0777;
    return 0666 & ~processUmask();
}

} // namespace FileReplacement
