#include "model/ScratchText.h"

#include <memory>
#include <sstream>
#include <vector>

namespace {

struct Lender {
    std::vector<std::unique_ptr<std::ostringstream>> streams;
    size_t lent = 0;
};

Lender& lender() {
    thread_local Lender streams;
    return streams;
}

std::ostringstream& streamAt(size_t level) {
    return *lender().streams[level];
}

} // namespace

ScratchText::ScratchText() : level_(lender().lent) {
    Lender& all = lender();
    if (level_ == all.streams.size())
        all.streams.push_back(std::make_unique<std::ostringstream>());
    ++all.lent;
    // Every use starts from the state of a new stream: empty and without errors.
    std::ostringstream& text = streamAt(level_);
    text.str(std::string());
    text.clear();
}

ScratchText::~ScratchText() {
    --lender().lent;
}

std::ostream& ScratchText::stream() {
    return streamAt(level_);
}

std::string ScratchText::str() const {
    return streamAt(level_).str();
}
