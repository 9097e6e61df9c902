#include "RunFolder.h"

#include "FileLocking.h"
#include "PathUtil.h"

#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr size_t uniquePart = 6; // the XXXXXX of mkdtemp

int openFolder(const std::string& path) {
    return ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// Whether `path` still names the open folder: another run's clearing of leftovers may have taken the fresh
// folder for one before it was locked.
bool stillThere(int fd, const std::string& path) {
    struct stat open {}, named {};
    return ::fstat(fd, &open) == 0 && ::lstat(path.c_str(), &named) == 0 && open.st_dev == named.st_dev &&
           open.st_ino == named.st_ino;
}

// Removes the folder with what is in it; symbolic links inside are removed, never followed.
void removeTree(const std::string& path) {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

} // namespace

RunFolder::RunFolder(const std::string& parent, const std::string& prefix) {
    removeLeftovers(parent, prefix);
    std::string pattern = PathUtil::join(parent, prefix + std::string(uniquePart, 'X'));
    if (!::mkdtemp(pattern.data()))
        return;
    fd_ = openFolder(pattern);
    // The lock marks the folder as in use; where no lock can be had, the folder is used all the same.
    if (fd_ < 0 || FileLocking::lockWithoutWaiting(fd_) == FileLocking::Outcome::HeldElsewhere ||
        !stillThere(fd_, pattern)) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
        ::rmdir(pattern.c_str());
        return;
    }
    path_ = pattern;
}

RunFolder::~RunFolder() {
    if (!path_.empty())
        removeTree(path_);
    if (fd_ >= 0)
        ::close(fd_);
}

int RunFolder::removeLeftovers(const std::string& parent, const std::string& prefix) {
    DIR* listing = ::opendir(parent.empty() ? "." : parent.c_str());
    if (!listing)
        return 0;
    int removed = 0;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string name = entry->d_name;
        if (name.size() != prefix.size() + uniquePart || name.compare(0, prefix.size(), prefix) != 0)
            continue;
        const std::string path = PathUtil::join(parent, name);
        const int fd = openFolder(path);
        if (fd < 0)
            continue;
        struct stat info {};
        if (::fstat(fd, &info) == 0 && info.st_uid == ::geteuid() &&
            FileLocking::lockWithoutWaiting(fd) == FileLocking::Outcome::Locked) {
            removeTree(path);
            ++removed;
        }
        ::close(fd);
    }
    ::closedir(listing);
    return removed;
}
