// A small file whose whole text is replaced again and again, such as a progress line: opened once, then
// each text is written over the old one in place. Rewriting it by opening it anew each time costs several
// system calls and, on some file systems, a flush to the disk.
#pragma once

#include <string>
#include <string_view>

class RewrittenFile {
public:
    // With `noFollow` a symbolic link planted at `path` is refused, not followed.
    RewrittenFile(std::string path, bool noFollow);
    ~RewrittenFile();
    RewrittenFile(const RewrittenFile&) = delete;
    RewrittenFile& operator=(const RewrittenFile&) = delete;

    // Makes `text` the whole content of the file, creating it on the first call. False when the file
    // cannot be opened or written.
    bool write(std::string_view text);

private:
    std::string path_;
    bool noFollow_;
    int fd_ = -1;
    size_t length_ = 0; // of the text written last
};
