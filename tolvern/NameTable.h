// A map from texts to values whose entries never move: the conversion's names, looked up several times
// for every element made. The entries lie in the order they were made, and a table of their hashes
// (open addressing, at most three quarters full) finds them: a look-up reads one slot and then the entry itself,
// where a node-based map would follow a chain through entries of other names first, and growing moves
// only the slots, never reads an entry.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

template <class Value> class NameTable {
public:
    using Entry = std::pair<const std::string, Value>;

    NameTable() = default;
    // A copy holds its own entries (copied as Value copies) and slots that point at them.
    NameTable(const NameTable& other) : entries_(other.entries_), slots_(other.slots_.size()) {
        for (Entry& e : entries_)
            place({hashOf(e.first), &e});
    }
    NameTable& operator=(const NameTable& other) {
        if (this != &other) {
            NameTable copy(other);
            *this = std::move(copy);
        }
        return *this;
    }
    NameTable(NameTable&&) noexcept = default;
    NameTable& operator=(NameTable&&) noexcept = default;
    ~NameTable() = default;

    size_t size() const { return entries_.size(); }

    // Makes room for `count` names without growing.
    void reserve(size_t count) {
        if (tooFull(count, slots_.size()))
            rebuild(count + count / 3 + 1);
    }

    // The entry of `name`, made with a default value when there is none.
    Entry& entry(std::string name) {
        const size_t hash = hashOf(name);
        if (Entry* found = find(name, hash))
            return *found;
        if (tooFull(entries_.size() + 1, slots_.size()))
            rebuild(slots_.empty() ? 16 : slots_.size() * 2);
        Entry& made = entries_.emplace_back(std::piecewise_construct, std::forward_as_tuple(std::move(name)),
                                            std::forward_as_tuple());
        place({hash, &made});
        return made;
    }

    // Calls `visit` with every entry, in the order they were made.
    template <class Visit> void forEach(Visit visit) {
        for (Entry& e : entries_)
            visit(e);
    }

    // The entry of `name`; null when there is none.
    Entry* find(std::string_view name) { return find(name, hashOf(name)); }
    const Entry* find(std::string_view name) const {
        return const_cast<NameTable*>(this)->find(name, hashOf(name));
    }

private:
    struct Slot {
        size_t hash = 0;
        Entry* entry = nullptr; // null: a free slot
    };

    static bool tooFull(size_t entries, size_t slots) { return entries * 4 > slots * 3; }

    static size_t hashOf(std::string_view name) { return std::hash<std::string_view>{}(name); }

    Entry* find(std::string_view name, size_t hash) {
        if (slots_.empty())
            return nullptr;
        for (size_t i = home(hash);; i = next(i)) {
            const Slot& slot = slots_[i];
            if (!slot.entry)
                return nullptr;
            if (slot.hash == hash && slot.entry->first == name)
                return slot.entry;
        }
    }

    void place(Slot slot) {
        size_t i = home(slot.hash);
        while (slots_[i].entry)
            i = next(i);
        slots_[i] = slot;
    }

    // The first slot to try for a hash: the hash scaled to the table's length (a multiplication, where a
    // remainder would divide).
    size_t home(size_t hash) const {
        return static_cast<size_t>((static_cast<unsigned __int128>(hash) * slots_.size()) >> 64);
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
