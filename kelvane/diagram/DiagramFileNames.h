// The diagram file names one run has taken. Each folder the run writes to is listed once, on first use,
// and every diagram the run writes is recorded; choosing a free name then asks this record instead of the
// file system, so writing n diagrams costs no more than n small steps. The drawing context of a run holds
// the run's record; a record starts empty and knows nothing of other runs.
#pragma once

#include "common/TextHash.h"

#include <map>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

class DiagramFileNames {
public:
    DiagramFileNames() = default;
    DiagramFileNames(const DiagramFileNames&) = delete;
    DiagramFileNames& operator=(const DiagramFileNames&) = delete;

    // Whether a file of that name exists: one that was there when the folder was first listed, or one
    // this run wrote.
    bool exists(const std::string& path);
    // Whether this run wrote (or started to write) the file.
    bool writtenInRun(const std::string& path);
    // Records a file the run has created.
    void recordWritten(const std::string& path);
    // Where the search for a free "<stem>_<n>.svg" is to go on: every smaller n was found taken, and a
    // name once taken stays taken for the run (the listing is taken once, the run's own names only grow),
    // so no search needs to look at it again. The bodies of a switch written on one line then take n
    // names in n steps rather than n squared. The searcher leaves it at the n it took.
    long& searchStart(const std::string& stem) { return searchStarts_.try_emplace(stem, 1).first->second; }

private:
    // Names are looked up by view, without making a string of each.
    using Names = std::unordered_set<std::string, TextHash, std::equal_to<>>;
    struct Folder {
        Names listed;  // names present when the folder was first listed
        Names written; // names written by this run
    };
    // The folder of `path`, with the file's name in `name` (a view into `path`).
    Folder& folderOf(std::string_view path, std::string_view& name);

    std::map<std::string, Folder> folders_; // by folder, spelled as one normal path
    // The same folders by the spelling callers gave, so a folder's path is made absolute only once.
    std::map<std::string, Folder*, std::less<>> spellings_;
    // The spelling asked for last and its folder: a run writes nearly all its diagrams into one folder.
    std::string lastSpelling_;
    Folder* lastFolder_ = nullptr;
    std::unordered_map<std::string, long> searchStarts_; // by stem, as the searches spell it
};
