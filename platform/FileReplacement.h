// What a file written by replacing another takes over from it: a save to a symbolic link writes the file
// the link names, and the new file keeps the permissions of the file it replaces (a new file gets what the
// process's umask allows). The umask is read, never set: setting it, even for a moment, would change the
// files that other threads create meanwhile.
#pragma once

#include <string>
#include <sys/types.h>

namespace FileReplacement {

// The file a write to `path` replaces: the file a symbolic link (or a chain of them) at `path` names in
// the end, else `path` itself. A chain of more than 40 links, as in a loop, stays `path`.
std::string resolveTarget(const std::string& path);

// The permission bits for the file that replaces `target`: the read, write and execute bits of the
// regular file there now, else 0666 less the process's umask.
mode_t modeFor(const std::string& target);

// The process's umask, read from /proc/self/status; 077 when it cannot be read, which errs on the
// private side.
mode_t processUmask();

} // namespace FileReplacement
