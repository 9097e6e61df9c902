// A private scratch folder per test, used as the application's working folder.
#pragma once

#include "TestSupport/Files.h"
#include "TestSupport/ScratchFolder.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

// The working folder does not exist yet: the application makes it.
class AppScratch {
public:
    std::string path() const { return (scratch_ / "work").string(); }
    std::string operator/(const std::string& name) const { return (scratch_ / "work" / name).string(); }

private:
    TestSupport::ScratchFolder scratch_{"vandor-app"};
};

inline std::string readText(const std::string& path) {
    return TestSupport::readFile(path);
}

inline void writeText(const std::string& path, const std::string& text) {
    TestSupport::writeFile(path, text);
}
