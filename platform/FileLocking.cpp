#include "FileLocking.h"

#include <atomic>
#include <cerrno>
#include <sys/file.h>

namespace FileLocking {
namespace {

std::atomic<bool> simulatedUnsupported{false};

} // namespace

Outcome lockWithoutWaiting(int fd) {
    if (simulatedUnsupported)
        return Outcome::Unsupported;
    int locked;
    do
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    while (locked != 0 && errno == EINTR);
    if (locked == 0)
        return Outcome::Locked;
    // ENOLCK, EOPNOTSUPP and the like: no lock can be had here, by anyone.
    return errno == EWOULDBLOCK ? Outcome::HeldElsewhere : Outcome::Unsupported;
}

void simulateUnsupported(bool on) {
    simulatedUnsupported = on;
}

} // namespace FileLocking
