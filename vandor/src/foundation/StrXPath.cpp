#include "StrX.h"

#include "Errors.h"
#include "FileSystem.h"

#include <mutex>

namespace {

std::mutex programPathMutex;
std::optional<std::string> programPath;

bool isSeparator(char c) {
    return c == '/' || c == '\\';
}

bool hasDrive(std::string_view path) {
    return path.size() >= 2 && path[1] == ':' && StrX_isAsciiAlpha(static_cast<unsigned char>(path[0]));
}

bool isAbsolute(std::string_view path) {
    return !path.empty() && (isSeparator(path[0]) || hasDrive(path));
}

bool isAddress(std::string_view path) {
    return path.rfind("file:", 0) == 0 || path.rfind("http:", 0) == 0 || path.rfind("https:", 0) == 0;
}

// Separator positions, stepping over multibyte characters (a Shift-JIS trail byte can be a '\').
std::vector<size_t> separators(std::string_view path) {
    std::vector<size_t> found;
    for (size_t i = 0; i < path.size(); i += StrX_charLength(path, i))
        if (isSeparator(path[i]) && StrX_charLength(path, i) == 1)
            found.push_back(i);
    return found;
}

size_t lastSeparator(std::string_view path) {
    std::vector<size_t> found = separators(path);
    return found.empty() ? StrX_npos : found.back();
}

// True when a component equal to `name` followed by a separator starts at `pos`.
bool componentAt(std::string_view path, size_t pos, std::string_view name) {
    return (pos == 0 || isSeparator(path[pos - 1])) && path.substr(pos, name.size()) == name &&
           pos + name.size() < path.size() && isSeparator(path[pos + name.size()]);
}

[[noreturn]] void reportNoMoreParent() {
    Errors_printf("strx", __LINE__, StrX_Err_NoMoreParentDir, "StrX_Err_NoMoreParentDir",
                  "親ディレクトリ指定\"..\\\"が多すぎます。");
}

} // namespace

void StrX_setProgramPath(const std::string& path) {
    std::lock_guard lock(programPathMutex);
    programPath = path;
}

std::string StrX_getProgramPath() {
    std::lock_guard lock(programPathMutex);
    if (!programPath)
        programPath = FileSystem::executablePath();
    return *programPath;
}

void StrX_resolveDotDirs(std::string& path) {
    // "./" first, so that "a/./../b" loses "a" and not the ".".
    for (size_t i = 0; i < path.size();) {
        if (componentAt(path, i, "."))
            path.erase(i, 2);
        else
            i += StrX_charLength(path, i);
    }
    size_t i = 0;
    while (componentAt(path, i, ".."))
        i += 3;
    while (i < path.size()) {
        if (!componentAt(path, i, "..")) {
            i += StrX_charLength(path, i);
            continue;
        }
        // i > 0 here: the separator in front of ".." ends the component that it removes.
        std::string_view before = std::string_view(path).substr(0, i - 1);
        size_t previous = lastSeparator(before);
        if (before.substr(previous == StrX_npos ? 0 : previous + 1) == "..") {
            // Every component in front is a "..": this one stays with them.
            i += 3;
            continue;
        }
        if (previous == StrX_npos)
            reportNoMoreParent();
        path.erase(previous + 1, i + 3 - (previous + 1));
        i = previous + 1;
    }
}

void StrX_toFullPath(std::string& path, std::string_view baseFolder) {
    if (path.empty() || isAbsolute(path) || isAddress(path))
        return;
    std::string work(baseFolder);
    if (!work.empty() && !isSeparator(work.back()))
        work += '/';
    work += path;
    StrX_resolveDotDirs(work);
    if (work.size() >= 2 && work.back() == '.' && isSeparator(work[work.size() - 2]))
        work.pop_back();
    path = std::move(work);
}

void StrX_toFullPathByFile(std::string& path, std::string_view file) {
    if (path.empty())
        return;
    StrX_toFullPath(path, StrX_getFolder(file));
}

std::string StrX_toFullPathByCurrent(std::string_view path) {
    std::string out(path);
    StrX_toFullPath(out, FileSystem::currentFolder());
    return out;
}

std::string StrX_toExeFullPath(std::string_view path) {
    if (isAbsolute(path))
        return std::string(path);
    std::string program = StrX_getProgramPath();
    size_t cut = lastSeparator(program);
    std::string out = cut == StrX_npos ? std::string() : program.substr(0, cut + 1);
    out += path;
    StrX_resolveDotDirs(out);
    return out;
}

void StrX_toRelPath(std::string& path, std::string_view baseFolder) {
    if (path.empty())
        return;
    const std::string work = path;
    bool pathDrive = hasDrive(work);
    bool baseDrive = hasDrive(baseFolder);
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if ((pathDrive && baseDrive && lower(work[0]) != lower(baseFolder[0])) || (!pathDrive && baseDrive))
        return;
    // A relative path has no place relative to an absolute folder.
    if (!isAbsolute(work) && isAbsolute(baseFolder))
        return;
    size_t i = pathDrive ? 2 : 0;
    size_t j = pathDrive && baseDrive ? 2 : 0;

    // Common walk; separators of either kind agree with each other. Names compare exactly, as the file
    // system does.
    std::optional<size_t> commonPath, commonBase;
    char separatorFound = '/';
    while (i < work.size() && j < baseFolder.size()) {
        bool bothSeparators = isSeparator(work[i]) && isSeparator(baseFolder[j]);
        if (!bothSeparators && work[i] != baseFolder[j])
            break;
        if (bothSeparators) {
            commonPath = i;
            commonBase = j;
            separatorFound = baseFolder[j];
        }
        ++i;
        ++j;
    }
    if (i == work.size() && j < baseFolder.size() && isSeparator(baseFolder[j])) {
        commonPath = i;
        commonBase = j;
        separatorFound = baseFolder[j];
    }

    std::string result;
    if (j == baseFolder.size() && i < work.size() && isSeparator(work[i])) {
        result = work.substr(i + 1);
    } else {
        // One ".." per folder of the base behind the common part; a trailing separator adds none.
        size_t from = commonBase ? *commonBase : 0;
        size_t ups = commonBase ? 0 : (baseFolder.size() > (baseDrive ? 2 : 0) ? 1 : 0);
        for (size_t k = from; k + 1 < baseFolder.size(); ++k)
            if (isSeparator(baseFolder[k]))
                ++ups;
        for (size_t k = 0; k < ups; ++k) {
            result += "..";
            result += separatorFound;
        }
        size_t tailStart = commonPath ? *commonPath + 1 : (pathDrive ? 2 : 0);
        std::string tail = tailStart < work.size() ? work.substr(tailStart) : std::string();
        if (tail.empty() && !result.empty())
            result.pop_back();
        result += tail;
    }
    if (result.empty()) {
        result = ".";
        if (isSeparator(work.back()))
            result += work.back();
    }
    path = std::move(result);
}

void StrX_toRelPathByFile(std::string& path, std::string_view file) {
    StrX_toRelPath(path, StrX_getFolder(file));
}

std::string StrX_getFolder(std::string_view path) {
    std::string out(path);
    StrX_cutToFolder(out);
    return out;
}

void StrX_cutToFolder(std::string& path) {
    size_t last = lastSeparator(path);
    if (last != StrX_npos && last + 1 == path.size() && last > 0)
        path.pop_back();
    last = lastSeparator(path);
    if (last == StrX_npos) {
        path.clear();
    } else if (last == 0 || (last == 2 && hasDrive(path))) {
        path.resize(last + 1);
    } else {
        path.resize(last);
    }
}

std::string StrX_getFileName(std::string_view path) {
    std::string_view search = path;
    if (!search.empty() && isSeparator(search.back()))
        search.remove_suffix(1);
    size_t last = lastSeparator(search);
    return std::string(last == StrX_npos ? path : path.substr(last + 1));
}

std::string StrX_getExt(std::string_view path) {
    size_t dot = path.rfind('.');
    return dot == std::string_view::npos ? std::string() : std::string(path.substr(dot + 1));
}

void StrX_chgExt(std::string& path, std::string_view ext) {
    size_t dot = path.rfind('.');
    if (dot != std::string::npos) {
        path.resize(ext.empty() ? dot : dot + 1);
        path += ext;
    } else if (!ext.empty()) {
        path += '.';
        path += ext;
    }
}

std::string StrX_getAnchor(std::string_view url) {
    size_t hash = url.rfind('#');
    if (hash == std::string_view::npos)
        return std::string();
    size_t dot = url.rfind('.');
    if (dot != std::string_view::npos && hash < dot)
        return std::string();
    return std::string(url.substr(hash + 1));
}

std::string StrX_getLongPath(std::string_view path) {
    // A case-sensitive file system stores every name exactly as it is written.
    return std::string(path);
}

bool StrX_isNotDriveOrUncPath(std::string_view path) {
    return !isAbsolute(path);
}

std::string StrX_toFileUrl(std::string_view path) {
    std::string url;
    if (path.size() >= 2 && isSeparator(path[0]) && isSeparator(path[1])) {
        url = "file://" + std::string(path.substr(2));
    } else if (hasDrive(path)) {
        std::string copy(path);
        copy[1] = '|';
        url = "file:///" + copy;
    } else if (!path.empty() && isSeparator(path[0])) {
        url = "file://" + std::string(path);
    } else {
        url = "file:" + std::string(path);
    }
    for (size_t i = 0; i < url.size(); i += StrX_charLength(url, i))
        if (url[i] == '\\' && StrX_charLength(url, i) == 1)
            url[i] = '/';
    StrX_replaceAll(url, " ", "%20");
    return url;
}
