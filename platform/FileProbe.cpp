#include "FileProbe.h"

#include <fcntl.h>
#include <unistd.h>

namespace FileProbe {

bool canOpenForReading(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

} // namespace FileProbe
