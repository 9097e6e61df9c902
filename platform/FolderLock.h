// An exclusive lock on a folder for one piece of work that must not run twice at once there, such as a
// generation of one model. It is held from construction until destruction; the system drops it with the
// descriptor when the process ends in any way, a kill included, so a lock is never left behind. A second
// holder is refused at once, never made to wait.
#pragma once

#include <string>

class FolderLock {
public:
    enum class State {
        Held,          // this object holds the lock
        HeldElsewhere, // another holder (a process, or another object of this one) has it
        Unavailable,   // the folder cannot be opened, or its file system keeps no locks
    };

    explicit FolderLock(const std::string& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    State state() const { return state_; }

private:
    int fd_ = -1;
    State state_ = State::Unavailable;
};
