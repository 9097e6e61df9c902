/*
 * Makes a folder that is open to its owner alone, parents first, and can then enter it.
 */
#include "PrivateFolder.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace PrivateFolder {

namespace {

bool makeParents(const std::string& path) {
    // For "/a/b/c" this makes "/a" and "/a/b"; starting at 1 passes over the root.
    for (size_t at = path.find('/', 1); at != std::string::npos; at = path.find('/', at + 1)) {
        std::string part = path.substr(0, at);
        if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST)
            return false;
    }
    return true;
}

} // namespace

bool ensure(const std::string& path) {
    if (path.empty())
        return false;
    std::string folder = path;
    // With a '/' left at the end, makeParents would make the folder itself with 0755, and lstat
    // would follow a symbolic link.
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    if (!makeParents(folder))
        return false;
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
        return false;
    if ((info.st_mode & 0777) != 0700 && ::chmod(folder.c_str(), 0700) != 0)
        return false;
    return true;
}

bool makeCurrent(const std::string& path) {
    return !path.empty() && ::chdir(path.c_str()) == 0;
}

} // namespace PrivateFolder
