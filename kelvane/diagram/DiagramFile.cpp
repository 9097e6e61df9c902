#include "diagram/DiagramFile.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

DiagramFile::DiagramFile(const std::string& path)
    : fd_(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666)) {}

DiagramFile::~DiagramFile() {
    if (fd_ >= 0)
        ::close(fd_);
}

bool DiagramFile::write(std::string_view text) {
    if (fd_ < 0)
        return false;
    bool ok = true;
    while (!text.empty()) {
        ssize_t written = ::write(fd_, text.data(), text.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            ok = false;
            break;
        }
        text.remove_prefix(static_cast<size_t>(written));
    }
    ok = ::close(fd_) == 0 && ok;
    fd_ = -1;
    return ok;
}
