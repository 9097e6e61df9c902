// Removes a file that must not outlive the process when the process is asked to end by a signal (hang-up,
// interrupt, quit, terminate). A process killed outright (SIGKILL) cannot do this; its leftovers are for
// the next run to clean.
#pragma once

#include <string>

namespace TerminationCleanup {

// From now on the signals above remove `path` before the process ends of the signal as it would have.
// One path at a time: a new call replaces the last one. Installs the handlers on its first call.
void removeOnTermination(const std::string& path);

// No file is removed on a signal any more.
void forget();

} // namespace TerminationCleanup
