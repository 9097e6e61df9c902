// A folder of a test's own, for the files the code under test reads and writes.
#pragma once

#include <filesystem>
#include <string>

namespace TestSupport {

// A new empty folder, removed with everything in it when the object goes. Entries a test made read-only
// or unreadable are made accessible first, so that nothing is left behind.
class ScratchFolder {
public:
    // Named "<prefix>-XXXXXX" with a unique XXXXXX, so that tests running at the same time never share
    // one; under `parent`, the system's temporary folder when empty. Throws when it cannot be made.
    explicit ScratchFolder(const std::string& prefix = "test", const std::filesystem::path& parent = {});
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

    // Leaves the folder in place, for a look at what a failed test left there.
    void keep() { kept_ = true; }

private:
    std::filesystem::path path_;
    bool kept_ = false;
};

} // namespace TestSupport
