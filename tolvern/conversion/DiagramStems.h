// Which source file each diagram was drawn from. Diagram files are named "<source stem>_<function>.svg"
// (body diagrams add "_<line>"), and both stems and function names may hold "_", so the stem is taken
// from the diagram's elements, or else from the stems the other diagrams name.
#pragma once

#include "conversion/TextHash.h"

class Conversion;

#include <string>
#include <unordered_map>
#include <vector>

class DiagramStems {
public:
    // Reads the stems off the elements read so far.
    explicit DiagramStems(const Conversion& model);

    // The source stem of a listed diagram: the one its elements name (START and STOP boxes name none),
    // else the longest stem of another diagram that the file name starts with followed by "_"; empty
    // when neither tells.
    std::string of(const std::string& file) const;
    // Every source file the elements name, in the order they were first named.
    const std::vector<std::string>& sources() const { return known_; }

private:
    // Diagram file -> the stem its elements name.
    std::unordered_map<std::string, std::string, TextHasher> named_;
    std::vector<std::string> known_;                     // every stem any element names
};
