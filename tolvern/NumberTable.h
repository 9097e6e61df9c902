// A map from 64-bit numbers to values whose entries never move: the element index's nodes and links, one
// look-up for nearly every element made. The entries lie in the order they were made, and a table of their
// keys (open addressing, at most three quarters full) finds them: a look-up reads one slot, which holds the
// key, and then the entry itself, where a node-based map reads a bucket, the node before and the node.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <tuple>
#include <utility>
#include <vector>

template <class Value> class NumberTable {
public:
    using Entry = std::pair<const uint64_t, Value>;

    NumberTable() = default;
    // A copy holds its own entries (copied as Value copies) and slots that point at them.
    NumberTable(const NumberTable& other) : entries_(other.entries_), slots_(other.slots_.size()) {
        for (Entry& e : entries_)
            place({e.first, &e});
    }
    NumberTable& operator=(const NumberTable& other) {
        if (this != &other) {
            NumberTable copy(other);
            *this = std::move(copy);
        }
        return *this;
    }
    NumberTable(NumberTable&&) noexcept = default;
    NumberTable& operator=(NumberTable&&) noexcept = default;
    ~NumberTable() = default;

    size_t size() const { return entries_.size(); }

    // Makes room for `count` keys without growing.
    void reserve(size_t count) {
        if (tooFull(count, slots_.size()))
            rebuild(count + count / 3 + 1);
    }

    // The value of `key`, made with a default value when there is none.
    Value& operator[](uint64_t key) {
        if (Entry* found = find(key))
            return found->second;
        if (tooFull(entries_.size() + 1, slots_.size()))
            rebuild(slots_.empty() ? 16 : slots_.size() * 2);
        Entry& made = entries_.emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                                            std::forward_as_tuple());
        place({key, &made});
        return made.second;
    }

    // The entry of `key`; null when there is none.
    Entry* find(uint64_t key) {
        if (slots_.empty())
            return nullptr;
        for (size_t i = home(key);; i = next(i)) {
            const Slot& slot = slots_[i];
            if (!slot.entry)
                return nullptr;
            if (slot.key == key)
                return slot.entry;
        }
    }
    const Entry* find(uint64_t key) const { return const_cast<NumberTable*>(this)->find(key); }

private:
    struct Slot {
        uint64_t key = 0;
        Entry* entry = nullptr; // null: a free slot
    };

    static bool tooFull(size_t entries, size_t slots) { return entries * 4 > slots * 3; }

    void place(Slot slot) {
        size_t i = home(slot.key);
        while (slots_[i].entry)
            i = next(i);
        slots_[i] = slot;
    }

    // The first slot to try for a key: the key mixed by a multiplication, whose high bits depend on all of
    // its bits, scaled to the table's length (keys of one system differ in their low bits only).
    size_t home(uint64_t key) const {
        const uint64_t mixed = key * 0x9E3779B97F4A7C15u;
        return static_cast<size_t>((static_cast<unsigned __int128>(mixed) * slots_.size()) >> 64);
    }
    size_t next(size_t i) const { return i + 1 < slots_.size() ? i + 1 : 0; }

    // Makes the slot table `count` slots long and puts every entry in it again.
    void rebuild(size_t count) {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(count, Slot());
        for (const Slot& slot : old)
            if (slot.entry)
                place(slot);
    }

    std::deque<Entry> entries_;
    std::vector<Slot> slots_; // at most three quarters of them taken
};
