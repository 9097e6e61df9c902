// A scratch folder that is the current folder while it lives, for code that reads and writes files
// relative to the current folder.
#pragma once

#include "TestSupport/ScratchFolder.h"

#include <filesystem>
#include <string>

namespace TestSupport {

class CurrentScratchFolder : public ScratchFolder {
public:
    explicit CurrentScratchFolder(const std::string& prefix = "test");
    // Returns to the folder that was current before, then removes the scratch folder.
    ~CurrentScratchFolder();

private:
    std::filesystem::path previous_;
};

} // namespace TestSupport
