// Advisory locks on open files (flock), taken without waiting. Some file systems (several network mounts)
// keep no such locks at all; the caller is told so and decides whether it may go on without one.
#pragma once

namespace FileLocking {

enum class Outcome {
    Locked,        // this open file now holds the lock
    HeldElsewhere, // another open file holds it
    Unsupported,   // the file system keeps no locks
};

Outcome lockWithoutWaiting(int fd);

// For tests: every lock taken from now on reports Unsupported, as on a file system that keeps none.
void simulateUnsupported(bool on);

} // namespace FileLocking
