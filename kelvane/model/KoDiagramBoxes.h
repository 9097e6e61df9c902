// Where the diagram stage keeps the boxes it records on a program's nodes, apart from the nodes: a box is
// made the first time the stage writes to a node's box and lives until the stage releases the boxes of the
// function it has drawn. Kept in the nodes themselves, the boxes doubled the model's memory (136 of a
// variable reference's 264 bytes), all of it fresh memory the kernel zeroes, for a stage that needs the
// boxes of one function at a time; released and made again, the same memory serves every function.
#pragma once

#include "model/KoDiagramBox.h"

#include <cstddef>
#include <deque>

class KoDiagramBoxes {
public:
    // An empty box, valid until the next release.
    KoDiagramBox* make() {
        if (used_ == boxes_.size())
            boxes_.emplace_back();
        else
            boxes_[used_] = KoDiagramBox{};
        return &boxes_[used_++];
    }
    // Every box made so far goes: the nodes that held one read an empty box again, and get a new one when
    // written to.
    void release() {
        ++generation_;
        used_ = 0;
    }
    // Tells the boxes made since the last release from older ones.
    unsigned generation() const { return generation_; }

private:
    std::deque<KoDiagramBox> boxes_; // a deque, so a box stays where it is as more are made
    size_t used_ = 0;
    unsigned generation_ = 0;
};
