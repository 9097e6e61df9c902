// A string stream lent for building one text. Making a std::ostringstream costs more than most of the
// texts the model builds with one (its locale and state are set up anew each time), so each program keeps
// its streams, one per nesting level, and lends them out again emptied. Lend them in scopes only: the
// last one lent is the first given back.
#pragma once

#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

// The streams a program lends; only ScratchText takes and gives back.
class ScratchTextPool {
private:
    friend class ScratchText;
    std::vector<std::unique_ptr<std::ostringstream>> streams_;
    size_t lent_ = 0;
};

class ScratchText {
public:
    explicit ScratchText(ScratchTextPool& pool);
    ~ScratchText();
    ScratchText(const ScratchText&) = delete;
    ScratchText& operator=(const ScratchText&) = delete;

    std::ostream& stream();
    std::string str() const;

private:
    ScratchTextPool& pool_;
    size_t level_;
};
