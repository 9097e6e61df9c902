/*
 * Keeps one descriptor open across calls: the first write creates or empties the file, later ones
 * overwrite it from offset 0 and trim what a longer text left behind.
 */
#include "RewrittenFile.h"

#include "TextFile.h"

#include <fcntl.h>
#include <unistd.h>
#include <utility>

RewrittenFile::RewrittenFile(std::string path, bool noFollow) : path_(std::move(path)), noFollow_(noFollow) {}

RewrittenFile::~RewrittenFile() {
    if (fd_ >= 0)
        ::close(fd_);
}

bool RewrittenFile::write(std::string_view text) {
    if (fd_ < 0) {
        fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | (noFollow_ ? O_NOFOLLOW : 0),
                     0666);
        // fd_ stays negative here, so the next call tries to open again.
        if (fd_ < 0)
            return false;
        length_ = 0;
    }
    if (!TextFile::writeAllAtStart(fd_, text))
        return false;
    // A shorter text than the last one cuts off the rest.
    if (text.size() < length_ && ::ftruncate(fd_, static_cast<off_t>(text.size())) != 0)
        return false;
    length_ = text.size();
    return true;
}
