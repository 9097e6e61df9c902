// Room reserved in a file ahead of the writes that extend it, a step at a time, without changing its size.
// On ext4 a write past the blocks a file holds has the kernel reserve a block for each page it copies
// (delayed allocation); into blocks reserved already it only copies: 15 MB written in blocks of 128 KiB
// into a new file took 4.8 ms of system time so against 5.9 ms, measured in turn on one machine. What the
// writes did not use is given back when the room is let go, so that the file holds no blocks past its end;
// a run killed before leaves at most one step of them, which the file's next truncation frees.
//
// Reserves only in a regular file written at its end and not opened for appending: the room follows the
// offset this process writes at. A file system that cannot reserve (or a full disk) is written as before.
#pragma once

#include <cstddef>
#include <cstdint>

class FileRoomAhead {
public:
    FileRoomAhead() = default;
    ~FileRoomAhead() { release(); }
    FileRoomAhead(const FileRoomAhead&) = delete;
    FileRoomAhead& operator=(const FileRoomAhead&) = delete;

    // Before `bytes` are written to `file` at its offset: reserves the next step when they pass the room.
    void before(int file, size_t bytes);
    // Gives back the room past the file's end, when this process still writes at its end. Called before the
    // file is closed: a descriptor closed first may name another file by then.
    void release();
    // Lets the room go without touching the file (one about to be removed).
    void forget() {
        file_ = -1;
        roomEnd_ = 0;
    }

    // How much is reserved at a time.
    static constexpr uint64_t step = uint64_t{8} << 20;

private:
    int file_ = -1;
    bool refused_ = false;   // the file takes no room, or its reservation failed once
    uint64_t roomEnd_ = 0;   // where the reserved blocks end
};
