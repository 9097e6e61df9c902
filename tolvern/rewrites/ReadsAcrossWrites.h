// The analyser may draw one read of a variable, or of a table's element, feeding statements on both sides
// of a write of that variable or table in the same diagram: its diagram holds values, not the order of
// loads. A data store read (an element's subsystem reads its table) runs once, before the write, so the
// statements after the write would take the value from before it.
#pragma once

#include "rewrites/FunctionWrites.h"
#include "tree/ReadsAcrossWritesPlan.h"

#include <cstddef>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

class Conversion;
class StatementTree;

// Takes the ends off line `line`, whose source is a data store read or an element's subsystem that reads
// its table, and gives each a read of its own beside the block it enters: a source block is ordered by its
// place, so that read runs where the block's statement does. A line left without ends is left without a source too, and so never written. Returns the
// reads and lines added.
std::vector<size_t> readAgainAtEnds(Conversion& model, size_t line, const std::vector<ReadEnd>& ends);

// Writes no block of a system shows: a call's, its callee's (by function), and those inside the bodies a
// block holds (by element; storesWrittenInsideHolders).
struct HiddenWrites {
    ChangedStores byFunction;
    std::unordered_map<size_t, std::set<std::string>> insideHolders;
};

// The lines from data store reads that feed, without feeding the write, statements below a write of the
// same store in the same system, in element order: decided from the lines, the blocks' kinds and the
// statements' places, which the tree gives, and changing nothing. A call of a function that changes the
// store, and a statement whose bodies write it, count as writes of it. Asked before any pass changes a
// block.
std::vector<ReadAcrossWrites> readsAcrossWritesOf(Conversion& model, const StatementTree& tree,
                                                  const HiddenWrites& hidden);

// Gives the ends the plan names a read of their own beside the block each feeds: a source block is ordered
// by its place, so it runs after every statement above. A read that feeds only such statements is
// reported. Applied before any other pass changes a block.
void separateReadsAcrossWrites(Conversion& model, const std::vector<ReadAcrossWrites>& plan);
