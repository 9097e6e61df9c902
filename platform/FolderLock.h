// An exclusive hold on a folder for one piece of work that must not run twice at once there, such as a
// generation of one model. It is held from construction until destruction; a second holder is refused at
// once, never made to wait.
//
// The lock is taken on the file ".vandor-lock" in the folder, which only its owner may open (mode 0600), so
// another user who can read the folder cannot block the work. The system drops the lock with the
// descriptor when the process ends in any way, a kill included, so it is never left behind.
//
// Where the file system keeps no locks (some network mounts), the hold is a marker file
// ".vandor-lock.owner" made only if absent and naming the host and process that made it; a marker whose
// process is gone on this host is taken over. A marker of another host cannot be checked and refuses.
#pragma once

#include <string>

class FolderLock {
public:
    enum class State {
        Held,            // this object holds the lock
        HeldWithoutLock, // no locks here: this object holds the marker
        HeldElsewhere,   // another holder (a process, or another object of this one) has it
        Unavailable,     // the folder or its lock file cannot be opened, or the file is another user's
    };

    explicit FolderLock(const std::string& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    State state() const { return state_; }
    bool held() const { return state_ == State::Held || state_ == State::HeldWithoutLock; }
    // The file that tells the holder: the lock file, or the marker where there are no locks.
    const std::string& holdFile() const { return holdFile_; }

    static constexpr const char* lockFileName = ".vandor-lock";
    static constexpr const char* markerFileName = ".vandor-lock.owner";

private:
    void holdByMarker(const std::string& folder);

    int fd_ = -1;
    State state_ = State::Unavailable;
    std::string holdFile_;
    bool markerMade_ = false;
};
