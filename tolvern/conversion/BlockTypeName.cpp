#include "conversion/BlockTypeName.h"

#include "conversion/BlockTypes.h"

#include <array>
#include <atomic>
#include <mutex>
#include <stdexcept>

namespace {

constexpr size_t NAMES = 256;

// Every text a number was given, by number. The known types hold theirs from the start, at the number of
// their BlockType; a text is written once, before its number is handed out, and never changes, so that a
// record may read its text without a lock.
class NameTable {
public:
    NameTable() {
        for (size_t id = 1; id < NAMES; ++id) {
            const std::string_view known = blockTypeName(static_cast<BlockType>(id));
            if (known.empty())
                break;
            texts_[id] = std::string(known);
            count_ = id + 1;
        }
        known_ = count_;
    }

    uint8_t idOf(std::string_view text) {
        if (text.empty())
            return 0;
        const BlockType type = blockTypeOf(text);
        if (type != BlockType::Other)
            return static_cast<uint8_t>(type);
        std::lock_guard<std::mutex> lock(mutex_);
        const size_t count = count_.load(std::memory_order_relaxed);
        for (size_t id = known_; id < count; ++id)
            if (texts_[id] == text)
                return static_cast<uint8_t>(id);
        if (count == NAMES)
            throw std::length_error("more block type names than a block record can tell apart");
        texts_[count] = std::string(text);
        count_.store(count + 1, std::memory_order_release);
        return static_cast<uint8_t>(count);
    }

    const std::string& textOf(uint8_t id) const { return texts_[id]; }

private:
    std::array<std::string, NAMES> texts_;
    std::atomic<size_t> count_ = 1;
    size_t known_ = 1;
    std::mutex mutex_;
};

NameTable& names() {
    static NameTable table;
    return table;
}

} // namespace

uint8_t BlockTypeName::idOf(std::string_view text) {
    return names().idOf(text);
}

const std::string& BlockTypeName::textOf(uint8_t id) {
    return names().textOf(id);
}
