/*
 * Gives the whole process one scratch folder, which the first call creates and later calls share,
 * and places named files in it.
 */
#include "ScratchFolder.h"

#include "TestSupport/Files.h"
#include "TestSupport/ScratchFolder.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

const std::string& scratchFolder() {
    // Removed by its destructor when the process ends normally.
    static const TestSupport::ScratchFolder folder("vandor-fuzz", [] {
        // With an error code the check returns false instead of throwing, and an empty path is
        // passed on.
        std::error_code error;
        return fs::is_directory("/dev/shm", error) ? fs::path("/dev/shm") : fs::path();
    }());
    static const std::string path = folder.path().string();
    return path;
}

std::string writeScratchFile(const std::string& name, const void* data, size_t size) {
    const std::string path = scratchFolder() + "/" + name;
    TestSupport::writeFile(path, std::string_view(static_cast<const char*>(data), size));
    return path;
}
