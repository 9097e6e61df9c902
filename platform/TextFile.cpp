/*
 * Wraps system calls for whole-file reads and writes and for folder queries, and reports their
 * failures through return values. The path-based write opens the file and hands its descriptor to
 * writeAll, while writeAtomically goes through ReplacingFile instead. The two functions that take
 * a descriptor leave it open for their caller.
 */
#include "TextFile.h"

#include "PathUtil.h"
#include "ReplacingFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

namespace TextFile {

bool writeAll(int fd, std::string_view text) {
    while (!text.empty()) {
        ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR)
            continue;
        // Zero counts as failure too: repeating a write that takes nothing might never end.
        if (n <= 0)
            return false;
        text.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

bool writeAllAtStart(int fd, std::string_view text) {
    size_t done = 0;
    while (done < text.size()) {
        // The descriptor's own offset is neither used nor moved. After 3 of 10 bytes, the next
        // call writes 7 bytes at offset 3.
        ssize_t n = ::pwrite(fd, text.data() + done, text.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

bool write(const std::string& path, std::string_view text, Mode mode, bool noFollow) {
    int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (mode == Mode::Append ? O_APPEND : O_TRUNC);
    if (noFollow)
        flags |= O_NOFOLLOW;
    int fd = ::open(path.c_str(), flags, 0666);
    if (fd < 0)
        return false;
    bool ok = writeAll(fd, text);
    // close stands first so that it runs even after a failed write; its own error also makes the
    // result false.
    ok = (::close(fd) == 0) && ok;
    return ok;
}

bool writeAtomically(const std::string& path, std::string_view text) {
    ReplacingFile file(path);
    // commit is reached only after both earlier steps succeeded, so a partial text never replaces
    // the target.
    return file.open() && file.write(text) && file.commit();
}

std::optional<std::string> read(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::string out;
    char buffer[8192];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0)
            break;
        out.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return out;
}

std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    // "a\r\n\nb" gives "a", "" and "b"; a final line feed adds no empty line after it.
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        size_t next = end == std::string_view::npos ? text.size() : end + 1;
        if (end == std::string_view::npos)
            end = text.size();
        if (end > start && text[end - 1] == '\r')
            --end;
        lines.emplace_back(text.substr(start, end - start));
        start = next;
    }
    return lines;
}

bool exists(const std::string& path) {
    struct stat info;
    // lstat does not follow links, so a dangling symbolic link exists here, while isDirectory
    // looks at the link's target.
    return ::lstat(path.c_str(), &info) == 0;
}

bool isDirectory(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool removeFile(const std::string& path) {
    return ::unlink(path.c_str()) == 0;
}

bool makeDirectories(const std::string& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    // The error is ignored because this check decides.
    return isDirectory(path);
}

std::vector<std::string> listFolder(const std::string& folder, const std::string& pattern) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return names;
    while (dirent* entry = ::readdir(dir)) {
        std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        // FNM_PERIOD makes a leading dot match only a literal dot, so "*" leaves hidden names out.
        if (::fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD | FNM_PERIOD) == 0)
            names.push_back(name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace TextFile
