// Runs each test in a fresh temporary folder, since the project writes its outputs and the progress
// file relative to the current folder; the progress goes to the files there as in a run.
#pragma once

#include "XmlLint.h"
#include "driver/OutputProgress.h"
#include "driver/ProgressFiles.h"
#include "model/KoObject.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

inline std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline bool wellFormedXml(const fs::path& file) {
    return xmllintAccepts(file);
}

class InTemporaryFolder : public ::testing::Test {
protected:
    void SetUp() override {
        previous = fs::current_path();
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        folder = fs::temp_directory_path() /
                 ("kelvane-project-" + std::to_string(::getpid()) + "-" + test->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        fs::current_path(folder);
        KoObject::resetElementCounter();
    }
    void TearDown() override {
        fs::current_path(previous);
        fs::remove_all(folder);
    }

    static std::string progress() { return readFile("progress_file.txt"); }

    fs::path previous;
    fs::path folder;
    ProgressFiles progressFiles;
    ProgressScope reporting{progressFiles};
};
