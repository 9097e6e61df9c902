/*
 * Answers questions about paths and makes small changes to them through POSIX calls, reporting
 * failure in the return value. The functions keep no state between calls, so an answer may be out
 * of date by the time it is used. Links are treated in two ways: stat and access look at what a
 * link names, lstat at the link itself.
 */
#include "FileSystem.h"

#include "PathUtil.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <filesystem>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FileSystem {

std::string currentFolder() {
    std::string buffer(256, '\0');
    for (;;) {
        if (::getcwd(buffer.data(), buffer.size()) != nullptr) {
            // getcwd ends the path with a null; the unused rest of the buffer is cut off here.
            buffer.resize(std::char_traits<char>::length(buffer.c_str()));
            return buffer;
        }
        if (errno != ERANGE)
            return std::string();
        buffer.resize(buffer.size() * 2);
    }
}

std::string executablePath() {
    std::string buffer(256, '\0');
    for (;;) {
        ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0)
            return std::string();
        // readlink cuts a long path off silently and adds no null, so a result that fills the
        // buffer may be incomplete and is read again into one twice the size.
        if (static_cast<size_t>(n) < buffer.size()) {
            buffer.resize(static_cast<size_t>(n));
            return buffer;
        }
        buffer.resize(buffer.size() * 2);
    }
}

std::string tempFolder() {
    if (const char* folder = std::getenv("TMPDIR"); folder && *folder)
        return folder;
    return "/tmp";
}

// access follows links, so a link that names nothing counts as missing.
bool exists(const std::string& path) {
    return !path.empty() && ::access(path.c_str(), F_OK) == 0;
}

bool isWriteProtected(const std::string& path) {
    return exists(path) && ::access(path.c_str(), W_OK) != 0;
}

bool isSameFolderOrInside(const std::string& path, const std::string& folder) {
    struct stat outer {};
    if (::stat(folder.c_str(), &outer) != 0 || !S_ISDIR(outer.st_mode))
        return PathUtil::isSameOrInside(path, folder);
    std::error_code error;
    // Made absolute first, so that the climb below reaches the root even from a relative path.
    const std::filesystem::path given = std::filesystem::absolute(path, error).lexically_normal();
    if (error)
        return false;
    // The path as written and as resolved: either may pass through the folder.
    for (std::filesystem::path walk : {given, std::filesystem::weakly_canonical(given, error)}) {
        // Climbs towards the root, comparing each level's device and inode with the folder's.
        // Parts that do not exist fail stat and are passed over, so a file still to be created in
        // /a/b is found to be inside /a.
        for (;;) {
            struct stat inner {};
            if (::stat(walk.c_str(), &inner) == 0 && inner.st_dev == outer.st_dev && inner.st_ino == outer.st_ino)
                return true;
            // The root has no relative part and is its own parent; without this stop the climb
            // would never end.
            if (!walk.has_relative_path())
                break;
            walk = walk.parent_path();
        }
    }
    return false;
}

bool isWritableFolder(const std::string& path) {
    struct stat status {};
    // The superuser passes access whatever the write bits say, so the mode is tested separately.
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode) && (status.st_mode & 0222) != 0 &&
           ::access(path.c_str(), W_OK | X_OK) == 0;
}

bool isFolder(const std::string& path) {
    struct stat status {};
    return !path.empty() && ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool isExecutableFile(const std::string& path) {
    struct stat status {};
    return !path.empty() && ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

std::string findProgram(const std::string& name) {
    if (name.empty())
        return std::string();
    if (name.find('/') != std::string::npos)
        return isExecutableFile(name) ? name : std::string();
    const char* path = std::getenv("PATH");
    std::string folders = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    // "<=" lets a trailing colon count as an empty entry: for "/bin:" the second round starts at
    // 5, the string's size, and looks in the current folder.
    while (start <= folders.size()) {
        size_t end = folders.find(':', start);
        if (end == std::string::npos)
            end = folders.size();
        // An empty entry is the current folder, as the shell takes it.
        std::string folder = end > start ? folders.substr(start, end - start) : std::string(".");
        std::string candidate = PathUtil::join(folder, name);
        if (isExecutableFile(candidate))
            return candidate;
        start = end + 1;
    }
    return std::string();
}

bool isNewerThan(const std::string& path, const std::string& other) {
    struct stat first {};
    struct stat second {};
    if (::stat(path.c_str(), &first) != 0 || ::stat(other.c_str(), &second) != 0)
        return false;
    // The nanoseconds decide only within the same second; equal times count as not newer.
    if (first.st_mtim.tv_sec != second.st_mtim.tv_sec)
        return first.st_mtim.tv_sec > second.st_mtim.tv_sec;
    return first.st_mtim.tv_nsec > second.st_mtim.tv_nsec;
}

bool isSymbolicLink(const std::string& path) {
    struct stat status {};
    return !path.empty() && ::lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

std::optional<std::string> createTempFile(const std::string& folder, const std::string& prefix) {
    std::string pattern = PathUtil::join(folder, prefix + "XXXXXX");
    // mkstemp creates the file exclusively with mode 0600.
    int fd = ::mkstemp(pattern.data());
    if (fd < 0)
        return std::nullopt;
    ::close(fd);
    // mkstemp has written its own letters over the six X's in place, so this is the real name.
    return pattern;
}

bool setReadOnly(const std::string& path, bool readOnly) {
    struct stat status {};
    if (path.empty() || ::stat(path.c_str(), &status) != 0)
        return false;
    mode_t mode = status.st_mode & 07777;
    // Giving permission back restores the owner's bit only: 0664 becomes 0444 and then 0644.
    mode = readOnly ? (mode & ~static_cast<mode_t>(0222)) : (mode | S_IWUSR);
    return ::chmod(path.c_str(), mode) == 0;
}

bool removeFile(const std::string& path) {
    return !path.empty() && ::unlink(path.c_str()) == 0;
}

bool renameFile(const std::string& from, const std::string& to) {
    return !from.empty() && !to.empty() && ::rename(from.c_str(), to.c_str()) == 0;
}

// A file renamed over the path shows up as another inode, a write in place as a new modification
// time.
std::optional<FileStamp> stampOf(const std::string& path) {
    struct stat status {};
    if (path.empty() || ::stat(path.c_str(), &status) != 0)
        return std::nullopt;
    return FileStamp{static_cast<unsigned long long>(status.st_dev), static_cast<unsigned long long>(status.st_ino),
                     static_cast<long long>(status.st_mtim.tv_sec), static_cast<long long>(status.st_mtim.tv_nsec)};
}

std::vector<Entry> listEntries(const std::string& folder) {
    std::vector<Entry> entries;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr)
        return entries;
    while (const dirent* entry = ::readdir(dir)) {
        std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        // An entry whose status cannot be read, perhaps because it was deleted meanwhile, stays in
        // the list as a non-folder.
        struct stat status {};
        bool folderEntry =
            ::lstat(PathUtil::join(folder, name).c_str(), &status) == 0 && S_ISDIR(status.st_mode);
        entries.push_back({name, folderEntry});
    }
    ::closedir(dir);
    // readdir gives no particular order; sorting makes the result repeatable.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    return entries;
}

} // namespace FileSystem
