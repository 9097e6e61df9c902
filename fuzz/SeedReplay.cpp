// Runs a fuzz target over seed files, without libFuzzer: the regression test of every target.
//
//     <target>_seeds [--suffix .svg] <file or folder>...
//
// Folders are walked recursively; with --suffix only their files of that ending are taken (files named
// on the command line always are). Prints the number of inputs run; a crash or a sanitizer report fails.
// Paths are made absolute first, because a target may change the current folder.
#include "FuzzTarget.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

int main(int argc, char** argv) {
    std::string suffix;
    std::vector<fs::path> inputs;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--suffix" && i + 1 < argc) {
            suffix = argv[++i];
        } else if (fs::is_directory(argument)) {
            for (const auto& entry : fs::recursive_directory_iterator(argument))
                if (entry.is_regular_file() &&
                    (suffix.empty() || entry.path().extension().string() == suffix))
                    inputs.push_back(fs::absolute(entry.path()));
        } else if (fs::is_regular_file(argument)) {
            inputs.push_back(fs::absolute(argument));
        } else {
            std::fprintf(stderr, "no such seed file or folder: %s\n", argument.c_str());
            return 2;
        }
    }
    // The same order on every machine.
    std::sort(inputs.begin(), inputs.end());
    if (inputs.empty()) {
        std::fprintf(stderr, "no seed files\n");
        return 2;
    }
    for (const fs::path& input : inputs) {
        const std::vector<uint8_t> data = readAll(input);
        LLVMFuzzerTestOneInput(data.data(), data.size());
    }
    std::printf("%zu seed inputs run\n", inputs.size());
    return 0;
}
