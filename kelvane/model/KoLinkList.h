// The links entering or leaving one node, in connection order. Every node of a model has two of these
// and most hold no link or one, so the list is a bare vector of pointers rather than a linked list.
// A walk reaches links appended while it is under way, so laying out a node may connect more links to
// the node being walked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

class KoLink;

class KoLinkList {
public:
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = KoLink*;
        using difference_type = std::ptrdiff_t;
        using pointer = KoLink* const*;
        using reference = KoLink*;

        Iterator() = default;
        Iterator(const KoLinkList* list, size_t index) : list_(list), index_(index) {}
        KoLink* operator*() const { return list_->links_[index_]; }
        Iterator& operator++() {
            ++index_;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before(*this);
            ++index_;
            return before;
        }
        // The end is wherever the list ends when compared, not where it ended when the walk began.
        bool operator==(const Iterator& other) const { return position() == other.position(); }

    private:
        size_t position() const { return list_ && index_ < list_->links_.size() ? index_ : SIZE_MAX; }

        const KoLinkList* list_ = nullptr;
        size_t index_ = 0;
    };

    void append(KoLink* link) { links_.push_back(link); }
    size_t entries() const { return links_.size(); }
    bool isEmpty() const { return links_.empty(); }
    KoLink* first() const { return links_.empty() ? nullptr : links_.front(); }
    KoLink* last() const { return links_.empty() ? nullptr : links_.back(); }
    Iterator begin() const { return Iterator(this, 0); }
    Iterator end() const { return Iterator(this, SIZE_MAX); }

private:
    std::vector<KoLink*> links_; // not owned
};
