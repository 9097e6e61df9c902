#include "parser/ScannerInput.h"

#include <algorithm>
#include <cstring>

void ScannerInput::load(std::string bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            continue;
        text += bytes[i];
    }
    bytes_ = std::move(text);
    position_ = 0;
}

size_t ScannerInput::read(char* buffer, size_t maxSize) {
    size_t count = std::min(maxSize, bytes_.size() - position_);
    std::memcpy(buffer, bytes_.data() + position_, count);
    position_ += count;
    return count;
}
