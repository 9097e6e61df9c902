/*
 * Lends source texts as a stack: the constructor takes the text at the pool's current depth and
 * the destructor lowers that depth.
 */
#include "model/ScratchText.h"

ScratchText::ScratchText(ScratchTextPool& pool) : pool_(pool), level_(pool.lent_) {
    // Only nesting deeper than before adds a text: with two kept, a third nested loan has level 2
    // and appends one. The unique_ptr keeps references to the outer texts valid when the vector
    // grows.
    if (level_ == pool_.texts_.size())
        pool_.texts_.push_back(std::make_unique<SourceText>());
    ++pool_.lent_;
    // Every use starts from an empty text.
    pool_.texts_[level_]->clear();
}

ScratchText::~ScratchText() {
    --pool_.lent_;
}

SourceText& ScratchText::text() {
    return *pool_.texts_[level_];
}

std::string ScratchText::str() const {
    return pool_.texts_[level_]->text();
}

std::string_view ScratchText::view() const {
    return pool_.texts_[level_]->text();
}
