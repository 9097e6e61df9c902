#include "FileRoomAhead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Whether the file's offset is its end: a regular file, not appending, that nothing was written past.
bool writtenAtItsEnd(int file, off_t offset) {
    struct stat info {};
    if (::fstat(file, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size != offset)
        return false;
    const int flags = ::fcntl(file, F_GETFL);
    return flags >= 0 && (flags & O_APPEND) == 0;
}

} // namespace

void FileRoomAhead::before(int file, size_t bytes) {
    if (refused_ || (file_ >= 0 && file != file_))
        return;
    const off_t offset = ::lseek(file, 0, SEEK_CUR);
    if (offset < 0) {
        refused_ = true;
        return;
    }
    const uint64_t end = static_cast<uint64_t>(offset) + bytes;
    if (end <= roomEnd_)
        return;
    if (file_ < 0 && !writtenAtItsEnd(file, offset)) {
        refused_ = true;
        return;
    }
    // From the offset on, so that a step always covers the next write, however large.
    const uint64_t length = bytes > step ? bytes : step;
    if (::fallocate(file, FALLOC_FL_KEEP_SIZE, offset, static_cast<off_t>(length)) != 0) {
        refused_ = true;
        release();
        return;
    }
    file_ = file;
    roomEnd_ = static_cast<uint64_t>(offset) + length;
}

void FileRoomAhead::release() {
    if (file_ < 0)
        return;
    const int file = file_;
    file_ = -1;
    roomEnd_ = 0;
    // Cutting the file at its own size frees the blocks past its end and changes no byte of it; a file
    // some other writer has taken past this process's offset is left as it is.
    const off_t offset = ::lseek(file, 0, SEEK_CUR);
    if (offset >= 0 && writtenAtItsEnd(file, offset))
        (void)::ftruncate(file, offset);
}
