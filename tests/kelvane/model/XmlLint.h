// Asks xmllint whether a written document is well-formed XML.
#pragma once

#include "TestSupport/Files.h"
#include "TestSupport/RunProgram.h"
#include "TestSupport/ScratchFolder.h"

#include <filesystem>
#include <string>

inline bool xmllintAccepts(const std::filesystem::path& file) {
    return TestSupport::runProgram({"xmllint", "--noout", file.string()}).exitCode == 0;
}

// Writes the document to a file named `name` and checks it.
inline bool xmllintAccepts(const std::string& document, const std::string& name) {
    const TestSupport::ScratchFolder folder("kelvane-xml");
    TestSupport::writeFile(folder / name, document);
    return xmllintAccepts(folder / name);
}
