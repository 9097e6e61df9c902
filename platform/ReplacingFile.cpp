#include "ReplacingFile.h"

#include "PathUtil.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

ReplacingFile::ReplacingFile(std::string target) : target_(std::move(target)) {}

ReplacingFile::~ReplacingFile() {
    abandon();
}

bool ReplacingFile::open() {
    abandon();
    std::string pattern =
        PathUtil::join(PathUtil::parent(target_), "." + PathUtil::fileName(target_) + ".XXXXXX");
    fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd_ < 0)
        return false;
    temporary_ = pattern;
    failed_ = false;
    return true;
}

bool ReplacingFile::write(std::string_view text) {
    if (fd_ < 0)
        failed_ = true;
    const char* p = text.data();
    size_t left = text.size();
    while (!failed_ && left > 0) {
        ssize_t n = ::write(fd_, p, left);
        if (n < 0) {
            if (errno != EINTR)
                failed_ = true;
            continue;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return !failed_;
}

bool ReplacingFile::commit() {
    if (fd_ < 0)
        return false;
    bool ok = !failed_ && ::fsync(fd_) == 0;
    ok = ::close(fd_) == 0 && ok;
    fd_ = -1;
    if (ok) {
        // The permissions an ordinary new file would get.
        mode_t mask = ::umask(0);
        ::umask(mask);
        ok = ::chmod(temporary_.c_str(), 0666 & ~mask) == 0 &&
             ::rename(temporary_.c_str(), target_.c_str()) == 0;
    }
    if (!ok)
        ::unlink(temporary_.c_str());
    temporary_.clear();
    return ok;
}

void ReplacingFile::abandon() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    if (!temporary_.empty())
        ::unlink(temporary_.c_str());
    temporary_.clear();
}
