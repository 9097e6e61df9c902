// A private folder for one run of a job, such as one model generation, so that nothing one run writes
// there can be read, replaced or stopped by another run: made fresh (mode 0700) in a parent folder, held
// (locked) while the run lives, and removed with everything in it when the object goes.
//
// It is named "<prefix>XXXXXX". The leftover of a run that was killed is removed by the next run made in
// the same parent: only real folders of this user with the exact name of ours that no live run holds. On a
// file system that keeps no locks, a live run cannot be told from a leftover, and leftovers stay.
#pragma once

#include <string>

class RunFolder {
public:
    RunFolder(const std::string& parent, const std::string& prefix);
    ~RunFolder();
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;

    // False when no folder could be made (the path is empty then).
    bool made() const { return !path_.empty(); }
    const std::string& path() const { return path_; }

    // Removes the leftovers of killed runs in `parent`; returns how many were removed.
    static int removeLeftovers(const std::string& parent, const std::string& prefix);

private:
    std::string path_;
    int fd_ = -1; // holds the lock
};
