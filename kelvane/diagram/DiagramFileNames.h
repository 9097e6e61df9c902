// The diagram file names a run has taken. While a run writes its diagrams, each folder it writes to is
// listed once, on first use, and every diagram written is recorded here; choosing a free name then asks
// this record instead of the file system, so writing n diagrams costs no more than n small steps.
// Outside a run every question goes to the file system.
#pragma once

#include <map>
#include <set>
#include <string>

class DiagramFileNames {
public:
    // Opens the record for the diagrams of one run and closes it again, also when writing throws.
    class Run {
    public:
        Run();
        ~Run();
        Run(const Run&) = delete;
        Run& operator=(const Run&) = delete;
    };

    // Whether a file of that name exists: one that was there when the folder was first listed, or one
    // this run wrote.
    static bool exists(const std::string& path);
    // Whether this run wrote (or started to write) the file.
    static bool writtenInRun(const std::string& path);
    // Records a file the run has created.
    static void recordWritten(const std::string& path);

private:
    struct Folder {
        std::set<std::string> listed;  // names present when the folder was first listed
        std::set<std::string> written; // names written by this run
    };
    static Folder& folderOf(const std::string& path, std::string& name);

    inline static bool active_ = false;
    inline static std::map<std::string, Folder> folders_; // by folder, spelled as one normal path
    // The same folders by the spelling callers gave, so a folder's path is made absolute only once.
    inline static std::map<std::string, Folder*, std::less<>> spellings_;
};
