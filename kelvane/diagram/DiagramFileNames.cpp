#include "diagram/DiagramFileNames.h"

#include "PathUtil.h"
#include "TextFile.h"

#include <filesystem>

// One folder spelled two ways ("SVG", "./SVG/") must share its record, or a name written through one
// spelling could be chosen again through the other.
DiagramFileNames::Folder& DiagramFileNames::folderOf(const std::string& path, std::string& name) {
    std::string folder = PathUtil::parent(path);
    name = PathUtil::fileName(path);
    if (auto known = spellings_.find(folder); known != spellings_.end())
        return *known->second;
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(folder.empty() ? "." : folder, error);
    std::string key = (error ? std::filesystem::path(folder) : absolute).lexically_normal().string();
    auto [entry, added] = folders_.try_emplace(key);
    if (added)
        for (std::string& listed : TextFile::listFolder(folder.empty() ? "." : folder))
            entry->second.listed.insert(std::move(listed));
    spellings_.emplace(folder, &entry->second);
    return entry->second;
}

bool DiagramFileNames::exists(const std::string& path) {
    std::string name;
    Folder& folder = folderOf(path, name);
    return folder.listed.contains(name) || folder.written.contains(name);
}

bool DiagramFileNames::writtenInRun(const std::string& path) {
    std::string name;
    return folderOf(path, name).written.contains(name);
}

void DiagramFileNames::recordWritten(const std::string& path) {
    std::string name;
    folderOf(path, name).written.insert(name);
}
