// Helpers of the workbench tests: a scratch folder per test and whole-file reading and writing, with
// paths as the strings the workbench takes.
#pragma once

#include "TestSupport/Files.h"
#include "TestSupport/ScratchFolder.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

class ScratchFolder {
public:
    std::string path() const { return folder_.path().string(); }
    std::string operator/(const std::string& name) const { return (folder_ / name).string(); }

private:
    TestSupport::ScratchFolder folder_{"vandor-wb"};
};

using TestSupport::fileExists;
using TestSupport::readFile;
using TestSupport::writeFile;

// An executable shell script.
inline void writeScript(const std::string& path, const std::string& body) {
    writeFile(path, "#!/bin/sh\n" + body);
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}
