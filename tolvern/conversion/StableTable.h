// A map whose entries never move, for the conversion's look-ups made several times for every element. The
// entries lie in the order they were made, and a table of slots (open addressing, at most three quarters
// full) finds them: each slot holds a tag of its key (its hash, or the key itself when it is a number) and
// the entry, so a look-up reads one slot and then the entry itself, where a node-based map would follow a
// chain through entries of other keys first; growing moves only the slots, never reads an entry.
//
// `Keying` tells how keys are tagged and compared: `View` (what a look-up takes), `tag(view)`,
// `same(key, view)` (called only when the tags are equal) and `spread(tag)` (the tag mixed so that its
// high bits depend on all of its bits).
#pragma once

#include <cstddef>
#include <cstdint>
#include <tuple>
#include <utility>
#include <vector>

template <class Key, class Value, class Keying> class StableTable {
public:
    using Entry = std::pair<const Key, Value>;
    using View = typename Keying::View;

    StableTable() = default;
    // A copy holds its own entries (copied as Value copies) and slots that point at them.
    StableTable(const StableTable& other) : slots_(other.slots_.size()) {
        other.entries_.forEach([this](const Entry& e) { place({Keying::tag(e.first), &entries_.add(e)}); });
    }
    StableTable& operator=(const StableTable& other) {
        if (this != &other) {
            StableTable copy(other);
            *this = std::move(copy);
        }
        return *this;
    }
    StableTable(StableTable&&) noexcept = default;
    StableTable& operator=(StableTable&&) noexcept = default;
    ~StableTable() = default;

    size_t size() const { return entries_.size(); }

    // Makes room for `count` keys without growing.
    void reserve(size_t count) {
        if (tooFull(count, slots_.size()))
            rebuild(count + count / 3 + 1);
    }

    // The entry of `key`, made with a default value when there is none.
    Entry& entry(Key key) {
        const uint64_t tag = Keying::tag(key);
        if (Entry* found = find(key, tag))
            return *found;
        return insert(tag, std::move(key));
    }
    Value& operator[](Key key) { return entry(std::move(key)).second; }
    // The same, for a key given as a view: the key is made from it only when its entry is made, so a
    // look-up that finds the entry copies nothing.
    Entry& entryFor(View key) { return entryFor(key, Keying::tag(key)); }
    // The same, with the key's tag (Keying::tag(key)) that the caller took for its own use already.
    Entry& entryFor(View key, uint64_t tag) { return tryEntryFor(key, tag).first; }
    // The same, and whether the entry was made now (the first use of its key).
    std::pair<Entry&, bool> tryEntryFor(View key) { return tryEntryFor(key, Keying::tag(key)); }
    std::pair<Entry&, bool> tryEntryFor(View key, uint64_t tag) {
        if (Entry* found = find(key, tag))
            return {*found, false};
        return {insert(tag, key), true};
    }

    // The entry of `key`; null when there is none.
    Entry* find(View key) { return find(key, Keying::tag(key)); }
    const Entry* find(View key) const { return const_cast<StableTable*>(this)->find(key); }

    // Calls `visit` with every entry, in the order they were made.
    template <class Visit> void forEach(Visit visit) {
        entries_.forEach(visit);
    }

private:
    struct Slot {
        uint64_t tag = 0;
        Entry* entry = nullptr; // null: a free slot
    };

    static bool tooFull(size_t entries, size_t slots) { return entries * 4 > slots * 3; }

    // A new entry of the key made of `key`, with a default value.
    template <class Made> Entry& insert(uint64_t tag, Made&& key) {
        if (tooFull(entries_.size() + 1, slots_.size()))
            rebuild(slots_.empty() ? 16 : slots_.size() * 2);
        Entry& made = entries_.add(std::piecewise_construct, std::forward_as_tuple(std::forward<Made>(key)),
                                   std::forward_as_tuple());
        place({tag, &made});
        return made;
    }

    Entry* find(View key, uint64_t tag) {
        if (slots_.empty())
            return nullptr;
        for (size_t i = home(tag);; i = next(i)) {
            const Slot& slot = slots_[i];
            if (!slot.entry)
                return nullptr;
            if (slot.tag == tag && Keying::same(slot.entry->first, key))
                return slot.entry;
        }
    }

    void place(Slot slot) {
        size_t i = home(slot.tag);
        while (slots_[i].entry)
            i = next(i);
        slots_[i] = slot;
    }

    // The first slot to try: the spread tag scaled to the table's length (a multiplication, where a
    // remainder would divide).
    size_t home(uint64_t tag) const {
        return static_cast<size_t>((static_cast<unsigned __int128>(Keying::spread(tag)) * slots_.size()) >> 64);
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

    // The entries in the order they were made, in chunks of about 8 KiB that never reallocate: one
    // allocation for many entries, filled to its end, where the blocks of a deque (512 bytes) leave a
    // tail that no entry of a name's size fits. A table holds an entry for nearly every block.
    class Entries {
    public:
        static constexpr size_t PER_CHUNK = sizeof(Entry) >= 8192 ? 1 : 8192 / sizeof(Entry);

        size_t size() const { return size_; }
        template <class... Arguments> Entry& add(Arguments&&... arguments) {
            if (size_ % PER_CHUNK == 0) {
                chunks_.emplace_back();
                chunks_.back().reserve(PER_CHUNK);
            }
            ++size_;
            return chunks_.back().emplace_back(std::forward<Arguments>(arguments)...);
        }
        template <class Visit> void forEach(Visit visit) {
            for (std::vector<Entry>& chunk : chunks_)
                for (Entry& e : chunk)
                    visit(e);
        }
        template <class Visit> void forEach(Visit visit) const {
            for (const std::vector<Entry>& chunk : chunks_)
                for (const Entry& e : chunk)
                    visit(e);
        }

    private:
        std::vector<std::vector<Entry>> chunks_;
        size_t size_ = 0;
    };

    Entries entries_;
    std::vector<Slot> slots_; // at most three quarters of them taken
};
