// A source text lent for building one text. Each program keeps its texts, one per nesting level, and lends
// them out again emptied, with the room they grew: most texts the model builds are short, and a text made
// anew each time would grow its room again from nothing. Lend them in scopes only: the last one lent is
// the first given back.
#pragma once

#include "model/SourceText.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The texts a program lends; only ScratchText takes and gives back.
class ScratchTextPool {
private:
    friend class ScratchText;
    std::vector<std::unique_ptr<SourceText>> texts_;
    size_t lent_ = 0;
};

class ScratchText {
public:
    explicit ScratchText(ScratchTextPool& pool);
    ~ScratchText();
    ScratchText(const ScratchText&) = delete;
    ScratchText& operator=(const ScratchText&) = delete;

    SourceText& text();
    std::string str() const;
    // The text without a copy, valid while this scratch text is lent and unchanged.
    std::string_view view() const;

private:
    ScratchTextPool& pool_;
    size_t level_;
};
