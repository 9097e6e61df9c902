// A list field that most records leave empty: one pointer while empty, the list out of line otherwise. A
// line's branches and drawn pieces are such lists (most lines have no branch, and the pieces go once the
// diagrams are read), and a model holds hundreds of thousands of lines: in place each std::vector would
// take 24 bytes whether used or not, and the line's record would fill a larger slot of the heap.
// Read through a const record, a list never made reads as empty.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

template <class Item> class RareList {
public:
    using List = std::vector<Item>;
    using iterator = typename List::iterator;
    using const_iterator = typename List::const_iterator;
    using value_type = Item;

    RareList() = default;
    RareList(std::initializer_list<Item> items) {
        if (items.size() != 0)
            list_ = std::make_unique<List>(items);
    }
    RareList(const RareList& other) : list_(other.empty() ? nullptr : std::make_unique<List>(*other.list_)) {}
    RareList(RareList&&) noexcept = default;
    RareList& operator=(const RareList& other) {
        if (this != &other)
            list_ = other.empty() ? nullptr : std::make_unique<List>(*other.list_);
        return *this;
    }
    RareList& operator=(RareList&&) noexcept = default;
    RareList& operator=(const List& items) {
        list_ = items.empty() ? nullptr : std::make_unique<List>(items);
        return *this;
    }
    RareList& operator=(std::initializer_list<Item> items) {
        list_ = items.size() == 0 ? nullptr : std::make_unique<List>(items);
        return *this;
    }
    ~RareList() = default;

    operator const List&() const { return read(); }

    bool empty() const { return !list_ || list_->empty(); }
    // Whether the list was made (written to, or copied from a made one).
    bool present() const { return list_ != nullptr; }
    size_t size() const { return list_ ? list_->size() : 0; }

    Item& operator[](size_t i) { return (*list_)[i]; }
    const Item& operator[](size_t i) const { return (*list_)[i]; }
    Item& front() { return list_->front(); }
    const Item& front() const { return list_->front(); }
    Item& back() { return list_->back(); }
    const Item& back() const { return list_->back(); }

    // Walking a list never made makes none: the walk goes over one empty list all share.
    iterator begin() { return list_ ? list_->begin() : noItems().begin(); }
    iterator end() { return list_ ? list_->end() : noItems().end(); }
    const_iterator begin() const { return read().begin(); }
    const_iterator end() const { return read().end(); }

    void push_back(const Item& item) { made().push_back(item); }
    void push_back(Item&& item) { made().push_back(std::move(item)); }
    template <class... Arguments> Item& emplace_back(Arguments&&... arguments) {
        return made().emplace_back(std::forward<Arguments>(arguments)...);
    }
    template <class Iterator> iterator insert(const_iterator at, Iterator from, Iterator to) {
        // Where `at` stands, taken before the list is made: it may point into the shared empty list.
        const auto offset = at - read().cbegin();
        if (from == to)
            return list_ ? list_->begin() + offset : noItems().end();
        List& list = made();
        return list.insert(list.cbegin() + offset, from, to);
    }
    template <class Iterator> void assign(Iterator from, Iterator to) {
        if (from == to)
            list_.reset();
        else
            made().assign(from, to);
    }
    void resize(size_t count) {
        if (count == 0)
            list_.reset();
        else
            made().resize(count);
    }
    iterator erase(const_iterator at) { return list_->erase(at); }
    iterator erase(const_iterator from, const_iterator to) {
        return list_ ? list_->erase(from, to) : noItems().end();
    }
    // Empties the list and lets go of its memory.
    void clear() { list_.reset(); }

private:
    List& made() {
        if (!list_)
            list_ = std::make_unique<List>();
        return *list_;
    }
    const List& read() const { return list_ ? *list_ : noItems(); }
    // Always empty: nothing is ever added to it, only iterators over it handed out.
    static List& noItems() {
        static List empty;
        return empty;
    }

    std::unique_ptr<List> list_;
};
