// The analyser may draw one read of a variable feeding statements on both sides of a write of that variable
// in the same diagram: its diagram holds values, not the order of loads. A data store read runs once, before
// the write, so the statements after the write would take the value from before it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class Conversion;

// One end of a line from a data store read: the block it enters, by name and index, and the port.
struct ReadEnd {
    std::string block;
    int32_t port = 0;
    size_t user = 0;
};

// Takes the ends off line `line`, whose source is a data store read, and gives each a read of its own
// beside the block it enters: a source block is ordered by its place, so that read runs where the block's
// statement does. A line left without ends is left without a source too, and so never written. Returns the
// reads and lines added.
std::vector<size_t> readAgainAtEnds(Conversion& model, size_t line, const std::vector<ReadEnd>& ends);

// Gives the statements below a write that a read of the same store in the same system feeds, without feeding
// the write, a read of their own beside the block it feeds: a source block is ordered by its place, so it
// runs after every statement above. A read that feeds only such statements is reported.
void separateReadsAcrossWrites(Conversion& model);
