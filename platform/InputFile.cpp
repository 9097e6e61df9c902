#include "InputFile.h"

#include <cerrno>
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

Result read(const std::string& path, size_t limit) {
    Result result;
    // Without O_NONBLOCK, opening a named pipe would wait for a writer.
    Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.get() < 0) {
        result.status = Status::OpenFailed;
        return result;
    }
    struct stat info;
    if (::fstat(file.get(), &info) != 0) {
        result.status = Status::ReadFailed;
        return result;
    }
    if (!S_ISREG(info.st_mode)) {
        result.status = Status::NotRegular;
        return result;
    }
    if (info.st_size > 0 && static_cast<unsigned long long>(info.st_size) > limit) {
        result.status = Status::TooLarge;
        return result;
    }
    // The size may change while the file is read; the limit holds whatever it says.
    result.text.reserve(static_cast<size_t>(info.st_size));
    char buffer[1 << 16];
    for (;;) {
        ssize_t n = ::read(file.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            result.status = Status::ReadFailed;
            result.text.clear();
            return result;
        }
        if (n == 0)
            break;
        if (static_cast<size_t>(n) > limit - result.text.size()) {
            result.status = Status::TooLarge;
            result.text.clear();
            return result;
        }
        result.text.append(buffer, static_cast<size_t>(n));
    }
    result.status = Status::Read;
    return result;
}

} // namespace InputFile
