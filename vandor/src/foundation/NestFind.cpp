#include "NestFind.h"

void NestFind_init(NestFind* search, const std::string& folder, bool reportFolders) {
    search->reportFolders = reportFolders;
    search->root = folder;
    if (search->root.empty() || (search->root.back() != '/' && search->root.back() != '\\'))
        search->root += '/';
    search->levels.clear();
    search->levels.push_back({FileSystem::listEntries(search->root), static_cast<size_t>(-1)});
    search->workPath = search->root;
}

bool NestFind_next(NestFind* search) {
    if (search->levels.empty())
        return false;
    ++search->levels.back().current;
    for (;;) {
        NestFind::Level& level = search->levels.back();
        if (level.current < level.entries.size()) {
            const FileSystem::Entry& entry = level.entries[level.current];
            if (!entry.isFolder)
                return true;
            std::string folder = search->root + NestFind_getRelPath(search) + "/";
            search->levels.push_back({FileSystem::listEntries(folder), 0});
            continue;
        }
        search->levels.pop_back();
        if (search->levels.empty())
            return false;
        if (search->reportFolders)
            return true;
        ++search->levels.back().current;
    }
}

std::string NestFind_getRelPath(const NestFind* search) {
    std::string path;
    for (const NestFind::Level& level : search->levels) {
        if (level.current >= level.entries.size())
            break;
        if (!path.empty())
            path += '/';
        path += level.entries[level.current].name;
    }
    return path;
}

const std::string& NestFind_getPath(NestFind* search) {
    search->workPath = search->root + NestFind_getRelPath(search);
    return search->workPath;
}

void NestFind_finish(NestFind* search) {
    search->levels.clear();
}
