// Walks a folder and all its sub-folders depth first, handing out their entries one by one. Each folder
// is listed sorted by name; symbolic links to folders are handed out as entries, never entered.
#pragma once

#include "FileSystem.h"

#include <string>
#include <vector>

struct NestFind {
    struct Level {
        std::vector<FileSystem::Entry> entries;
        size_t current = static_cast<size_t>(-1); // none yet
    };

    bool reportFolders = false; // a folder is handed out itself, after its contents
    std::string root;           // the start folder, ending with "/"
    std::vector<Level> levels;  // the folders on the current path; levels[0] is the root
    std::string workPath;
};

void NestFind_init(NestFind* search, const std::string& folder, bool reportFolders);
// True when a next entry is current; false once the whole tree has been walked.
bool NestFind_next(NestFind* search);
// The current entry's path relative to the root, joined with "/".
std::string NestFind_getRelPath(const NestFind* search);
// The root followed by the relative path.
const std::string& NestFind_getPath(NestFind* search);
void NestFind_finish(NestFind* search);
