// Writes a file that replaces another only when it is complete: the text goes to a temporary file beside
// the target, which takes the target's name, permissions, owner and group on commit (as far as the user may
// set them; a new file gets what the umask allows). Until then, and whenever anything fails, the old file
// stays as it was and the temporary file is removed. When the target is a symbolic link, the file it names
// is the one replaced; the link stays.
//
// The temporary file is named ".<target name>.vandor-writing-XXXXXX", a mark no file of the user's carries,
// and is locked while it is written, so that the leftover of a killed writer can be told from the file of a
// writer at work. Opening a new one removes such leftovers first. On a file system that keeps no locks the
// file is written without one, and no leftover is removed (none can be told from a live writer's file).
#pragma once

#include "FileRoomAhead.h"

#include <string>
#include <string_view>

class ReplacingFile {
public:
    explicit ReplacingFile(std::string target);
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Removes the leftovers of the target, then creates the temporary file; false when it cannot be created
    // in the target's folder.
    bool open();
    // Appends text; false when any write so far failed.
    bool write(std::string_view text);
    // Flushes, closes and renames over the target; false when any step failed (nothing is replaced then).
    bool commit();
    // Removes the temporary file and leaves the target untouched.
    void abandon();
    // The temporary file while it is open, else empty.
    const std::string& temporaryPath() const { return temporary_; }

    // Removes the temporary files of earlier writers of `target` that were killed before they could remove
    // them: only regular files of this user with the exact name of ours, and none that a running writer
    // holds. Returns how many were removed.
    static int removeLeftovers(const std::string& target);

private:
    std::string target_;
    std::string temporary_;
    int fd_ = -1;
    bool failed_ = false;
    // The temporary file's blocks, reserved ahead of the writes (a model file runs to a gigabyte).
    FileRoomAhead room_;
};
