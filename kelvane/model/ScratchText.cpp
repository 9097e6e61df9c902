#include "model/ScratchText.h"

ScratchText::ScratchText(ScratchTextPool& pool) : pool_(pool), level_(pool.lent_) {
    if (level_ == pool_.streams_.size())
        pool_.streams_.push_back(std::make_unique<ScratchStream>());
    ++pool_.lent_;
    // Every use starts from the state of a new stream: empty and without errors.
    pool_.streams_[level_]->reset();
}

ScratchText::~ScratchText() {
    --pool_.lent_;
}

std::ostream& ScratchText::stream() {
    return *pool_.streams_[level_];
}

std::string ScratchText::str() const {
    return pool_.streams_[level_]->text();
}

std::string_view ScratchText::view() const {
    return pool_.streams_[level_]->text();
}
