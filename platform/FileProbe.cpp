/*
 * Answers questions about files from an open attempt or their status alone.
 */
#include "FileProbe.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FileProbe {

bool canOpenForReading(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

// Compares device numbers, not paths, so another node for the same device counts too.
bool isNullDevice(int fd) {
    struct stat open;
    struct stat null;
    return ::fstat(fd, &open) == 0 && S_ISCHR(open.st_mode) && ::stat("/dev/null", &null) == 0 &&
           S_ISCHR(null.st_mode) && open.st_rdev == null.st_rdev;
}

bool isTerminal(int fd) {
    return ::isatty(fd) == 1;
}

} // namespace FileProbe
