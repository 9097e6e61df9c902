/*
 * Holds a folder exclusively through a file lock, or through a marker file where locks are
 * unsupported, and gives the hold up on destruction. The constructor tries the lock first and
 * turns to holdByMarker only on Unsupported. The descriptor stays open only in the Held state,
 * since the lock lives with it, and markerMade_ records the other kind of hold, so the destructor
 * undoes just what this object took.
 */
#include "FolderLock.h"

#include "FileLocking.h"
#include "PathUtil.h"
#include "TextFile.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string hostName() {
    char name[256] = {};
    // The last byte is kept out of the call, so the zeroed buffer still ends the string when a
    // long name is cut.
    if (::gethostname(name, sizeof name - 1) != 0)
        return "?";
    return name;
}

std::string markerText() {
    return hostName() + " " + std::to_string(::getpid()) + "\n";
}

// A marker of a process of this host that no longer runs.
bool isStale(const std::string& text) {
    const size_t space = text.find(' ');
    if (space == std::string::npos || text.substr(0, space) != hostName())
        return false;
    char* end = nullptr;
    const long pid = std::strtol(text.c_str() + space + 1, &end, 10);
    if (pid <= 0 || !end || (*end != '\n' && *end != '\0'))
        return false;
    // Signal 0 sends nothing and only asks whether the process exists. A refusal for lack of
    // permission means that it does, so ESRCH alone counts as gone.
    return ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

} // namespace

FolderLock::FolderLock(const std::string& folder) {
    holdFile_ = PathUtil::join(folder, lockFileName);
    fd_ = ::open(holdFile_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd_ < 0)
        return;
    struct stat info {};
    if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) {
        ::close(fd_);
        fd_ = -1;
        return;
    }
    // Each object opens the file itself: its lock conflicts with every other one, also of this process.
    switch (FileLocking::lockWithoutWaiting(fd_)) {
    case FileLocking::Outcome::Locked:
        state_ = State::Held;
        return;
    case FileLocking::Outcome::HeldElsewhere:
        state_ = State::HeldElsewhere;
        break;
    case FileLocking::Outcome::Unsupported:
        holdByMarker(folder);
        break;
    }
    ::close(fd_);
    fd_ = -1;
}

void FolderLock::holdByMarker(const std::string& folder) {
    holdFile_ = PathUtil::join(folder, markerFileName);
    // The second pass creates the marker after the first has removed a stale one; O_EXCL lets only
    // one contender make it.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int fd = ::open(holdFile_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            const bool written = TextFile::writeAll(fd, markerText());
            if (::close(fd) == 0 && written) {
                markerMade_ = true;
                state_ = State::HeldWithoutLock;
            } else {
                ::unlink(holdFile_.c_str());
                state_ = State::Unavailable;
            }
            return;
        }
        if (errno != EEXIST) {
            state_ = State::Unavailable;
            return;
        }
        std::optional<std::string> text = TextFile::read(holdFile_);
        // Set before the checks, so that an unreadable marker, a living holder or a failed removal
        // all refuse the hold.
        state_ = State::HeldElsewhere;
        if (!text || !isStale(*text) || ::unlink(holdFile_.c_str()) != 0)
            return;
    }
}

FolderLock::~FolderLock() {
    if (markerMade_)
        ::unlink(holdFile_.c_str());
    if (fd_ >= 0)
        ::close(fd_);
}
