// What feeds each input of the blocks of one system: the lines, or branches of lines, that end there and
// the block each comes from, found in one walk of the system's elements. The passes that follow a value
// back from an input ask it instead of walking the system's lines at every input, and each keeps its own
// rule on what it is told: one may take a value that branches elsewhere too, another only a line alone.
//
// An end is where the model file draws it: a line without branches ends at its own destination, a line
// with branches at its branches' only (the destination it kept from before it branched is not drawn).
// The answer holds while the system's lines stay as they were; a pass that moves a line's end or source
// asks a new one.
#pragma once

#include "conversion/TextHash.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class Conversion;

class InputFeeds {
public:
    // One line, or one branch of a line, ending at an input.
    struct Feed {
        // The line's element.
        size_t line = 0;
        // The branch of the line that ends here; none when the line itself does.
        std::optional<size_t> branch;
        // The input it ends at.
        int32_t port = 0;
        // Whether the line names the block it leaves: a rewrite that took a line's source away left it
        // feeding nothing, and another line feeds its end now.
        bool sourced = false;
        // The block of the system the line leaves and its output; none when the line names none or no
        // block of the system bears the name.
        std::optional<size_t> source;
        int32_t sourcePort = 0;
    };

private:
    struct Entry {
        Feed feed;
        // The next feed of the same block, in element order; `none` after the last.
        uint32_t next;
    };
    static constexpr uint32_t none = UINT32_MAX;

public:
    // The feeds of the inputs of one block, in the order of their lines among the elements (a line's
    // branches in their order).
    class Feeds {
    public:
        class Iterator {
        public:
            using iterator_category = std::forward_iterator_tag;
            using value_type = Feed;
            using difference_type = std::ptrdiff_t;
            using pointer = const Feed*;
            using reference = const Feed&;

            Iterator() = default;
            Iterator(const std::vector<Entry>* entries, uint32_t at) : entries_(entries), at_(at) {}
            reference operator*() const { return (*entries_)[at_].feed; }
            pointer operator->() const { return &(*entries_)[at_].feed; }
            Iterator& operator++() {
                at_ = (*entries_)[at_].next;
                return *this;
            }
            Iterator operator++(int) {
                Iterator before = *this;
                ++*this;
                return before;
            }
            bool operator==(const Iterator& other) const { return at_ == other.at_; }

        private:
            const std::vector<Entry>* entries_ = nullptr;
            uint32_t at_ = none;
        };

        Feeds(const std::vector<Entry>* entries, uint32_t first) : entries_(entries), first_(first) {}
        Iterator begin() const { return Iterator(entries_, first_); }
        Iterator end() const { return Iterator(entries_, none); }

    private:
        const std::vector<Entry>* entries_;
        uint32_t first_;
    };

    // Walks the lines of `system` once.
    InputFeeds(Conversion& model, const std::string& system);

    // Every feed of any input of the block named `block`.
    Feeds into(const std::string& block) const;
    // The first feed of input `port` of the block named `block` from a line that names its source, among
    // `members`, the elements of one system (Conversion::elementsOfSystem): what the system's InputFeeds
    // would give first, found by looking through the elements instead of filing every feed, which costs
    // less for a system of a few elements asked about a few inputs.
    static std::optional<Feed> firstSourcedAmong(Conversion& model, const std::vector<size_t>& members,
                                                 const std::string& block, int32_t port);
    // The value of the Constant of the system that feeds input `port` of the block named `block`, the last
    // one in element order; none when no Constant does. `model` is the one the feeds were found in.
    std::optional<std::string> constantInto(const Conversion& model, const std::string& block,
                                            int32_t port) const;

private:
    // The first and the last feed of each block that any line ends at.
    struct Chain {
        uint32_t first;
        uint32_t last;
    };

    void add(const std::string& block, Feed feed);

    std::vector<Entry> entries_;
    std::unordered_map<std::string, Chain, TextHasher> chains_;
};
