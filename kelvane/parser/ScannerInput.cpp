#include "parser/ScannerInput.h"

#include <algorithm>
#include <cstring>

void ScannerInput::load(std::string bytes) {
    // The bytes are moved down over each CR dropped, in place; a source without a CR is searched once and
    // kept as it is.
    size_t kept = bytes.find('\r');
    if (kept != std::string::npos) {
        for (size_t at = kept; at < bytes.size(); ++at) {
            if (bytes[at] == '\r' && at + 1 < bytes.size() && bytes[at + 1] == '\n')
                continue;
            bytes[kept++] = bytes[at];
        }
        bytes.resize(kept);
    }
    bytes_ = std::move(bytes);
    position_ = 0;
}

size_t ScannerInput::read(char* buffer, size_t maxSize) {
    size_t count = std::min(maxSize, bytes_.size() - position_);
    std::memcpy(buffer, bytes_.data() + position_, count);
    position_ += count;
    return count;
}
