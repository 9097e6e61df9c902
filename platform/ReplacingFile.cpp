#include "ReplacingFile.h"

#include "FileLocking.h"
#include "FileReplacement.h"
#include "PathUtil.h"

#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// Name of the temporary files of a target: "." and the target's name, the mark, then six characters that
// mkostemp chooses.
std::string temporaryPrefix(const std::string& target) {
    return "." + PathUtil::fileName(target) + ".vandor-writing-";
}

// Gives the new file the owner and group of the file it replaces where the user may: the superuser both,
// another user a group of their own. A new file keeps what it was created with.
void takeOwnership(int fd, const std::string& target) {
    struct stat info;
    if (::stat(target.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return;
    if (::fchown(fd, info.st_uid, info.st_gid) != 0)
        (void)::fchown(fd, static_cast<uid_t>(-1), info.st_gid);
}

constexpr size_t UNIQUE_PART = 6;

} // namespace

ReplacingFile::ReplacingFile(std::string target) : target_(FileReplacement::resolveTarget(target)) {}

ReplacingFile::~ReplacingFile() {
    abandon();
}

bool ReplacingFile::open() {
    abandon();
    removeLeftovers(target_);
    std::string pattern =
        PathUtil::join(PathUtil::parent(target_), temporaryPrefix(target_) + std::string(UNIQUE_PART, 'X'));
    fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd_ < 0)
        return false;
    temporary_ = pattern;
    // Held until the descriptor is closed, also when the process is killed: the mark of a live writer. The
    // lock only keeps this program's own writers from taking each other's files for leftovers; where the
    // file system keeps no locks the file is written all the same, and leftovers are left alone.
    if (FileLocking::lockWithoutWaiting(fd_) == FileLocking::Outcome::HeldElsewhere) {
        abandon();
        return false;
    }
    failed_ = false;
    return true;
}

bool ReplacingFile::write(std::string_view text) {
    if (fd_ < 0)
        failed_ = true;
    const char* p = text.data();
    size_t left = text.size();
    if (!failed_)
        room_.before(fd_, left);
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
    room_.release();
    if (!failed_)
        takeOwnership(fd_, target_);
    // After the owner: a change of owner clears the set-id bits that a mode may carry.
    bool ok = !failed_ && ::fchmod(fd_, FileReplacement::modeFor(target_)) == 0 && ::fsync(fd_) == 0;
    ok = ::close(fd_) == 0 && ok;
    fd_ = -1;
    if (ok)
        ok = ::rename(temporary_.c_str(), target_.c_str()) == 0;
    if (!ok)
        ::unlink(temporary_.c_str());
    temporary_.clear();
    return ok;
}

void ReplacingFile::abandon() {
    room_.forget();
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    if (!temporary_.empty())
        ::unlink(temporary_.c_str());
    temporary_.clear();
}

int ReplacingFile::removeLeftovers(const std::string& link) {
    const std::string target = FileReplacement::resolveTarget(link);
    const std::string folder = PathUtil::parent(target);
    const std::string prefix = temporaryPrefix(target);
    DIR* listing = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!listing)
        return 0;
    int removed = 0;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string name = entry->d_name;
        if (name.size() != prefix.size() + UNIQUE_PART || name.compare(0, prefix.size(), prefix) != 0)
            continue;
        const std::string path = PathUtil::join(folder, name);
        int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat info;
        // Only a regular file of this user that no writer holds.
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() &&
            FileLocking::lockWithoutWaiting(fd) == FileLocking::Outcome::Locked && ::unlink(path.c_str()) == 0)
            ++removed;
        ::close(fd);
    }
    ::closedir(listing);
    return removed;
}
