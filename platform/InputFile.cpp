#include "InputFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace InputFile {

namespace {

// Closes the descriptor when the read ends, whichever way.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    void release() { fd_ = -1; }

private:
    int fd_;
};

} // namespace

std::FILE* openStream(const std::string& path, size_t limit, Status& status) {
    // Without O_NONBLOCK, opening a named pipe would wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        status = Status::OpenFailed;
        return nullptr;
    }
    Descriptor file(fd);
    struct stat info;
    if (::fstat(fd, &info) != 0) {
        status = Status::ReadFailed;
        return nullptr;
    }
    if (!S_ISREG(info.st_mode)) {
        status = Status::NotRegular;
        return nullptr;
    }
    if (info.st_size > 0 && static_cast<unsigned long long>(info.st_size) > limit) {
        status = Status::TooLarge;
        return nullptr;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    std::FILE* stream =
        flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0 ? nullptr : ::fdopen(fd, "rb");
    if (!stream) {
        status = Status::OpenFailed;
        return nullptr;
    }
    file.release();
    status = Status::Read;
    return stream;
}

Status readInto(const std::string& path, size_t limit, std::string& text) {
    auto refused = [&text](Status status) {
        text.clear();
        return status;
    };
    // Without O_NONBLOCK, opening a named pipe would wait for a writer.
    Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.get() < 0)
        return refused(Status::OpenFailed);
    struct stat info;
    if (::fstat(file.get(), &info) != 0)
        return refused(Status::ReadFailed);
    if (!S_ISREG(info.st_mode))
        return refused(Status::NotRegular);
    if (info.st_size > 0 && static_cast<unsigned long long>(info.st_size) > limit)
        return refused(Status::TooLarge);
    // The size may change while the file is read; the limit holds whatever it says. One byte of room past
    // the size the file had lets a single read tell that it ends there: a read of a regular file stops
    // short only at its end, so when it brings exactly that size, no second read is needed to see the end.
    // The text is not emptied first: only the bytes past what it held are filled before the read.
    const size_t size = static_cast<size_t>(info.st_size);
    size_t have = 0;
    text.resize(size + 1);
    for (;;) {
        if (have == text.size()) {
            if (have > limit)
                return refused(Status::TooLarge);
            const size_t most = limit < SIZE_MAX ? limit + 1 : limit;
            text.resize(std::min(std::max<size_t>(2 * have, 1 << 16), most));
        }
        const ssize_t n = ::read(file.get(), text.data() + have, text.size() - have);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return refused(Status::ReadFailed);
        }
        have += static_cast<size_t>(n);
        if (n == 0 || (have == size && have < text.size()))
            break;
    }
    if (have > limit)
        return refused(Status::TooLarge);
    text.resize(have);
    return Status::Read;
}

Result read(const std::string& path, size_t limit) {
    Result result;
    result.status = readInto(path, limit, result.text);
    return result;
}

} // namespace InputFile
