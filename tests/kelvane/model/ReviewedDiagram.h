// Comparing a drawn SVG document with its reviewed file. A document that differs is kept at `kept` for
// review, and the failure names both files.
#pragma once

#include "TestSupport/Files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

inline void expectMatchesReviewedFile(const std::string& actual, const std::filesystem::path& expected,
                                      const std::filesystem::path& kept) {
    if (actual == TestSupport::readFile(expected))
        return;
    std::ofstream(kept, std::ios::binary) << actual;
    ADD_FAILURE() << "the diagram differs from " << expected << "; the actual text is in "
                  << std::filesystem::absolute(kept);
}
