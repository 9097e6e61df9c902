// A string stream lent for building one text. Making a std::ostringstream costs more than most of the
// texts the model builds with one (its locale and state are set up anew each time), so the streams are
// kept, one per nesting level and thread, and lent out again emptied. Lend them in scopes only: the
// last one lent is the first given back.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

class ScratchText {
public:
    ScratchText();
    ~ScratchText();
    ScratchText(const ScratchText&) = delete;
    ScratchText& operator=(const ScratchText&) = delete;

    std::ostream& stream();
    std::string str() const;

private:
    size_t level_;
};
