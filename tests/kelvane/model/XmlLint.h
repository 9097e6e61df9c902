// Asks xmllint whether a written document is well-formed XML.
#pragma once

#include "Process.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

inline bool xmllintAccepts(const std::filesystem::path& file) {
    return Process::run({"xmllint", "--noout", file.string()}) == 0;
}

// Writes the document to a temporary file named after `name` and checks it.
inline bool xmllintAccepts(const std::string& document, const std::string& name) {
    std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("kelvane-" + std::to_string(::getpid()) + "-" + name);
    std::ofstream(file, std::ios::binary) << document;
    bool accepted = xmllintAccepts(file);
    std::filesystem::remove(file);
    return accepted;
}
