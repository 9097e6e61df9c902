/*
 * Moves the process into the scratch folder and back out again.
 */
#include "TestSupport/CurrentScratchFolder.h"

#include <system_error>

namespace fs = std::filesystem;

namespace TestSupport {

CurrentScratchFolder::CurrentScratchFolder(const std::string& prefix)
    : ScratchFolder(prefix), previous_(fs::current_path()) {
    fs::current_path(path());
}

CurrentScratchFolder::~CurrentScratchFolder() {
    std::error_code ignored;
    // Failure is ignored here, since a destructor must not throw.
    fs::current_path(previous_, ignored);
}

} // namespace TestSupport
