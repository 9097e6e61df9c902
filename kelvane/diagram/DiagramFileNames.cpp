#include "diagram/DiagramFileNames.h"

#include "TextFile.h"

#include <filesystem>

// One folder spelled two ways ("SVG", "./SVG/") must share its record, or a name written through one
// spelling could be chosen again through the other.
DiagramFileNames::Folder& DiagramFileNames::folderOf(std::string_view path, std::string_view& name) {
    // The last separator, looked for by hand: a search for either of two characters takes a call of
    // memchr for every character it passes, and every diagram asks several times.
    size_t slash = path.size();
    while (slash > 0 && path[slash - 1] != '/' && path[slash - 1] != '\\')
        --slash;
    slash = slash == 0 ? std::string_view::npos : slash - 1;
    name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::string_view spelling =
        slash == std::string_view::npos ? std::string_view() : path.substr(0, slash == 0 ? 1 : slash);
    if (lastFolder_ && spelling == lastSpelling_)
        return *lastFolder_;
    const std::string folder(spelling);
    Folder* found = nullptr;
    if (auto known = spellings_.find(folder); known != spellings_.end()) {
        found = known->second;
    } else {
        std::error_code error;
        std::filesystem::path absolute = std::filesystem::absolute(folder.empty() ? "." : folder, error);
        std::string key = (error ? std::filesystem::path(folder) : absolute).lexically_normal().string();
        auto [entry, added] = folders_.try_emplace(key);
        if (added)
            for (std::string& listed : TextFile::listFolder(folder.empty() ? "." : folder))
                entry->second.listed.insert(std::move(listed));
        spellings_.emplace(folder, &entry->second);
        found = &entry->second;
    }
    lastSpelling_ = folder;
    lastFolder_ = found;
    return *found;
}

bool DiagramFileNames::exists(const std::string& path) {
    std::string_view name;
    Folder& folder = folderOf(path, name);
    return folder.listed.contains(name) || folder.written.contains(name);
}

bool DiagramFileNames::writtenInRun(const std::string& path) {
    std::string_view name;
    return folderOf(path, name).written.contains(name);
}

void DiagramFileNames::recordWritten(const std::string& path) {
    std::string_view name;
    Folder& folder = folderOf(path, name);
    if (!folder.written.contains(name))
        folder.written.emplace(name);
}
