// What the diagrams say about the reads of a variable that feed statements on both sides of a write of it in
// one system: decided from the lines' ends, the blocks' kinds and the places of the statements (source line,
// node number), before any pass changes a block, and applied afterwards by the rewrite that makes the reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One end of a line from a data store read: the block it enters, by name and index, and the port.
struct ReadEnd {
    std::string block;
    int32_t port = 0;
    size_t user = 0;
};

// One line from a data store read that feeds a statement after a write of the read's store. The elements
// are named by their places in the model as read, which no pass has changed yet when the plan is applied.
struct ReadAcrossWrites {
    size_t line = 0;
    size_t read = 0;
    // The ends that belong to statements after the write, each of which gets a read of its own; empty when
    // every end does, as nothing then runs before the write.
    std::vector<ReadEnd> late;
    // Every end belongs to a statement after the write: the read is reported, and left as drawn.
    bool reported = false;
};
