#include "FolderClearing.h"

#include "FileSystem.h"
#include "PathUtil.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <set>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace FolderClearing {
namespace {

// Deletes the folders queued to it one after the other. At program end it stops between two files; what
// is left is found again by the next clearing beside it.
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
            removeTree(folder);
            lock.lock();
            busy_ = false;
            known_.erase(folder);
            idle_.notify_all();
        }
    }

    void removeTree(const std::string& folder) {
        for (const FileSystem::Entry& entry : FileSystem::listEntries(folder)) {
            if (stopRequested())
                return;
            std::string path = PathUtil::join(folder, entry.name);
            if (entry.isFolder)
                removeTree(path);
            else
                ::unlink(path.c_str());
        }
        ::rmdir(folder.c_str());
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

// The hidden siblings of `name`: ".<name>.deleting-<pid>-<n>".
std::string asidePrefix(const std::string& name) {
    return "." + name + ".deleting-";
}

void queueLeftovers(const std::string& parent, const std::string& name) {
    const std::string prefix = asidePrefix(name);
    for (const FileSystem::Entry& entry : FileSystem::listEntries(parent))
        if (entry.isFolder && entry.name.compare(0, prefix.size(), prefix) == 0)
            deleter().queue(PathUtil::join(parent, entry.name));
}

bool kept(const FileSystem::Entry& entry, const std::vector<std::string>& keep) {
    return entry.isFolder || std::find(keep.begin(), keep.end(), entry.name) != keep.end();
}

// Deletes the files one by one where the folder cannot be renamed (a mount point, a folder of another
// owner in a folder of ours).
bool emptyInPlace(const std::string& folder, const std::vector<std::string>& keep) {
    bool emptied = true;
    for (const FileSystem::Entry& entry : FileSystem::listEntries(folder))
        if (!kept(entry, keep) && ::unlink(PathUtil::join(folder, entry.name).c_str()) != 0)
            emptied = false;
    return emptied;
}

// Moves the entries named from one folder to the other; on a failure moves the moved ones back.
bool moveEntries(const std::string& from, const std::string& to, const std::vector<std::string>& names) {
    for (size_t i = 0; i < names.size(); ++i) {
        if (::rename(PathUtil::join(from, names[i]).c_str(), PathUtil::join(to, names[i]).c_str()) == 0)
            continue;
        while (i-- > 0)
            ::rename(PathUtil::join(to, names[i]).c_str(), PathUtil::join(from, names[i]).c_str());
        return false;
    }
    return true;
}

} // namespace

bool emptyFolder(const std::string& folder, const std::vector<std::string>& keep) {
    struct stat status {};
    if (::lstat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode))
        return false;
    const std::string parent = PathUtil::parent(folder).empty() ? "." : PathUtil::parent(folder);
    const std::string name = PathUtil::fileName(folder);
    if (name.empty())
        return emptyInPlace(folder, keep);
    queueLeftovers(parent, name);

    static std::atomic<unsigned> counter{0};
    const std::string aside = PathUtil::join(parent, asidePrefix(name) + std::to_string(::getpid()) + "-" +
                                                         std::to_string(counter++));
    if (::rename(folder.c_str(), aside.c_str()) != 0)
        return emptyInPlace(folder, keep);
    if (::mkdir(folder.c_str(), status.st_mode & 07777) != 0) {
        ::rename(aside.c_str(), folder.c_str());
        return emptyInPlace(folder, keep);
    }
    std::vector<std::string> moved;
    for (const FileSystem::Entry& entry : FileSystem::listEntries(aside))
        if (kept(entry, keep))
            moved.push_back(entry.name);
    if (!moveEntries(aside, folder, moved)) {
        // Put the old folder back whole: nothing kept may go with the deleted files.
        ::rmdir(folder.c_str());
        ::rename(aside.c_str(), folder.c_str());
        return emptyInPlace(folder, keep);
    }
    deleter().queue(aside);
    return true;
}

void waitForDeletions() {
    deleter().waitUntilIdle();
}

} // namespace FolderClearing
