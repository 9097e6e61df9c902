#include "FolderClearing.h"

#include "FileLocking.h"
#include "FileSystem.h"
#include "PathUtil.h"

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace FolderClearing {
namespace {

constexpr const char* asideMark = ".vandor-deleting-";
constexpr size_t uniquePart = 6; // the XXXXXX of mkdtemp

// The hidden folders that take the files of `name` aside: ".<name>.vandor-deleting-XXXXXX".
std::string asidePrefix(const std::string& name) {
    return "." + name + asideMark;
}

int openFolder(const std::string& path) {
    return ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// Where the file system keeps no locks, no aside folder can be told in use: files are deleted in place and
// no leftover is touched.
bool lockWithoutWaiting(int fd) {
    return FileLocking::lockWithoutWaiting(fd) == FileLocking::Outcome::Locked;
}

struct Entry {
    std::string name;
    bool isFolder; // a real sub-folder, never a symbolic link
};

// The entries of an open folder, read before anything in it changes.
std::vector<Entry> entriesIn(int folder) {
    std::vector<Entry> entries;
    const int listed = ::dup(folder);
    if (listed < 0)
        return entries;
    DIR* dir = ::fdopendir(listed);
    if (!dir) {
        ::close(listed);
        return entries;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        bool isFolder = entry->d_type == DT_DIR;
        // Only file systems that do not tell the kind cost a look at each entry.
        if (entry->d_type == DT_UNKNOWN) {
            struct stat status {};
            isFolder = ::fstatat(folder, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
                       S_ISDIR(status.st_mode);
        }
        entries.push_back({name, isFolder});
    }
    ::closedir(dir);
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    return entries;
}

// Deletes the aside folders queued to it one after the other. At program end it stops between two files;
// what is left is found again by the next clearing beside it.
class Deleter {
public:
    ~Deleter() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable())
            thread_.join();
    }

    void queue(const std::string& folder) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!known_.insert(folder).second)
            return;
        pending_.push_back(folder);
        if (!thread_.joinable())
            thread_ = std::thread([this] { work(); });
        wake_.notify_all();
    }

    void waitUntilIdle() {
        std::unique_lock<std::mutex> lock(mutex_);
        idle_.wait(lock, [this] { return pending_.empty() && !busy_; });
    }

private:
    void work() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || !pending_.empty(); });
            if (stopping_)
                return;
            std::string folder = pending_.front();
            pending_.pop_front();
            busy_ = true;
            lock.unlock();
            removeAside(folder);
            lock.lock();
            busy_ = false;
            known_.erase(folder);
            idle_.notify_all();
        }
    }

    // Deletes the files of an aside folder and the folder once it is empty. One that a clearing at work
    // still fills is left to it; a sub-folder, which no clearing puts there, stays with its folder.
    void removeAside(const std::string& folder) {
        const int fd = openFolder(folder);
        if (fd < 0)
            return;
        if (lockWithoutWaiting(fd)) {
            bool stopped = false;
            for (const Entry& entry : entriesIn(fd)) {
                if (stopRequested()) {
                    stopped = true;
                    break;
                }
                if (!entry.isFolder)
                    ::unlinkat(fd, entry.name.c_str(), 0);
            }
            if (!stopped)
                ::rmdir(folder.c_str());
        }
        ::close(fd);
    }

    bool stopRequested() {
        std::lock_guard<std::mutex> lock(mutex_);
        return stopping_;
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::string> pending_;
    std::set<std::string> known_; // queued or being deleted
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

Deleter& deleter() {
    static Deleter instance;
    return instance;
}

// The aside folders of `name` that earlier clearings left: the exact name of ours, a real folder of this
// user. Whether one is still being filled is told by its lock when it is deleted.
void queueLeftovers(const std::string& parent, const std::string& name) {
    const std::string prefix = asidePrefix(name);
    const int fd = openFolder(parent);
    if (fd < 0)
        return;
    for (const Entry& entry : entriesIn(fd)) {
        struct stat status {};
        if (entry.isFolder && entry.name.size() == prefix.size() + uniquePart &&
            entry.name.compare(0, prefix.size(), prefix) == 0 &&
            ::fstatat(fd, entry.name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 && status.st_uid == ::geteuid())
            deleter().queue(PathUtil::join(parent, entry.name));
    }
    ::close(fd);
}

// A fresh aside folder for `name` in `parent`, locked through the returned descriptor; -1 when none can be
// made there (a folder the user cannot write, a full disk).
int makeAsideFolder(const std::string& parent, const std::string& name, std::string& path) {
    std::string pattern = PathUtil::join(parent, asidePrefix(name) + std::string(uniquePart, 'X'));
    if (!::mkdtemp(pattern.data()))
        return -1;
    const int fd = openFolder(pattern);
    // Another clearing may have found the empty folder first and deleted it: then the files are deleted in
    // place.
    if (fd >= 0 && lockWithoutWaiting(fd)) {
        path = pattern;
        return fd;
    }
    if (fd >= 0)
        ::close(fd);
    ::rmdir(pattern.c_str());
    return -1;
}

} // namespace

bool emptyFolder(const std::string& folder, const std::vector<std::string>& keep,
                 const std::function<void(const std::string& name)>& afterMove) {
    struct stat status {};
    if (::lstat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) ||
        !FileSystem::isWritableFolder(folder))
        return false;
    const int from = openFolder(folder);
    if (from < 0)
        return false;
    const std::string parent = PathUtil::parent(folder).empty() ? "." : PathUtil::parent(folder);
    const std::string name = PathUtil::fileName(folder);
    queueLeftovers(parent, name);

    std::string aside;
    int to = name.empty() ? -1 : makeAsideFolder(parent, name, aside);
    bool emptied = true;
    for (const Entry& entry : entriesIn(from)) {
        const char* entryName = entry.name.c_str();
        if (entry.isFolder || std::find(keep.begin(), keep.end(), entry.name) != keep.end())
            continue;
        if (to >= 0) {
            if (::renameat(from, entryName, to, entryName) == 0) {
                if (afterMove)
                    afterMove(entry.name);
                continue;
            }
            // A work folder on a file system of its own (a mount point) cannot give its files away; the
            // rest are deleted where they are.
            if (errno != ENOENT) {
                ::close(to);
                to = -1;
            }
        }
        if (::unlinkat(from, entryName, 0) != 0 && errno != ENOENT)
            emptied = false;
    }
    ::close(from);
    if (to >= 0)
        ::close(to); // the lock goes with it: the folder now holds only what is to be deleted
    if (!aside.empty())
        deleter().queue(aside);
    return emptied;
}

void waitForDeletions() {
    deleter().waitUntilIdle();
}

} // namespace FolderClearing
