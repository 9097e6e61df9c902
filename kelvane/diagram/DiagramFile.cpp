#include "diagram/DiagramFile.h"

#include "diagram/DiagramWriter.h"

#include <fcntl.h>
#include <unistd.h>
#include <utility>

DiagramFile::DiagramFile(const std::string& path)
    : fd_(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666)), path_(path) {}

DiagramFile::~DiagramFile() {
    if (fd_ >= 0)
        ::close(fd_);
}

bool DiagramFile::write(std::string_view text) {
    if (fd_ < 0)
        return false;
    return writeAndClose(std::exchange(fd_, -1), text);
}

bool DiagramFile::write(std::string text, DiagramWriter* writer) {
    if (!writer)
        return write(std::string_view(text));
    if (fd_ < 0)
        return false;
    writer->write(std::exchange(fd_, -1), std::move(text), path_);
    return true;
}
