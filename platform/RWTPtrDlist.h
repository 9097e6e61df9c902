// Doubly linked list of pointers in the style the analyser's model was written against, over std::list.
// The list never owns its items: clearAndDestroy is the one operation that deletes them.
#pragma once

#include <cstddef>
#include <iterator>
#include <list>

template <class T> class RWTPtrDlistIterator;

template <class T> class RWTPtrDlist {
public:
    using Storage = std::list<T*>;

    RWTPtrDlist() = default;
    // A copy is a different list: it gets a stamp of its own.
    RWTPtrDlist(const RWTPtrDlist& other) : items_(other.items_) {}
    RWTPtrDlist& operator=(const RWTPtrDlist& other) {
        items_ = other.items_;
        touch();
        return *this;
    }

    void append(T* item) { items_.push_back(item); }
    void insert(T* item) { items_.push_back(item); }
    void prepend(T* item) {
        touch();
        items_.push_front(item);
    }
    void insertAt(size_t index, T* item) {
        touch();
        items_.insert(position(index), item);
    }

    size_t entries() const { return items_.size(); }
    bool isEmpty() const { return items_.empty(); }
    T* first() const { return items_.empty() ? nullptr : items_.front(); }
    T* last() const { return items_.empty() ? nullptr : items_.back(); }
    T* at(size_t index) const { return index < items_.size() ? *position(index) : nullptr; }
    T* operator[](size_t index) const { return at(index); }

    bool contains(const T* item) const { return index(item) != npos; }
    size_t index(const T* item) const {
        size_t i = 0;
        for (T* p : items_) {
            if (p == item)
                return i;
            ++i;
        }
        return npos;
    }
    size_t occurrencesOf(const T* item) const {
        size_t n = 0;
        for (T* p : items_)
            n += p == item;
        return n;
    }

    // Removes the first occurrence; returns it, or null when absent.
    T* remove(const T* item) {
        for (auto it = items_.begin(); it != items_.end(); ++it)
            if (*it == item) {
                T* found = *it;
                touch();
                items_.erase(it);
                return found;
            }
        return nullptr;
    }
    size_t removeAll(const T* item) {
        size_t before = items_.size();
        touch();
        items_.remove(const_cast<T*>(item));
        return before - items_.size();
    }
    T* removeAt(size_t index) {
        if (index >= items_.size())
            return nullptr;
        auto it = position(index);
        T* found = *it;
        touch();
        items_.erase(it);
        return found;
    }
    T* removeFirst() { return removeAt(0); }
    T* removeLast() { return items_.empty() ? nullptr : removeAt(items_.size() - 1); }

    void clear() {
        touch();
        items_.clear();
    }
    void clearAndDestroy() {
        touch();
        Storage doomed;
        doomed.swap(items_);
        for (T* p : doomed)
            delete p;
    }

    typename Storage::iterator begin() { return items_.begin(); }
    typename Storage::iterator end() { return items_.end(); }
    typename Storage::const_iterator begin() const { return items_.begin(); }
    typename Storage::const_iterator end() const { return items_.end(); }
    Storage& std() {
        touch();
        return items_;
    }
    const Storage& std() const { return items_; }

    static constexpr size_t npos = static_cast<size_t>(-1);

    // Changes with every change of the list other than appending at its end, so an index over the
    // list can tell whether it only has to take in the items appended since (entries() grew) or must
    // be built again.
    unsigned long long stamp() const { return stamp_; }

private:
    friend class RWTPtrDlistIterator<T>;

    typename Storage::iterator position(size_t index) {
        return std::next(items_.begin(), static_cast<long>(index));
    }
    typename Storage::const_iterator position(size_t index) const {
        return std::next(items_.begin(), static_cast<long>(index));
    }

    void touch() { stamp_ = ++lastStamp_; }

    Storage items_;
    unsigned long long stamp_ = ++lastStamp_;
    inline static unsigned long long lastStamp_ = 0;
};

// Walks a list: each call of operator() advances and returns the next item, null at the end.
// Items may be removed through the iterator (remove) or inserted after the current one while walking.
template <class T> class RWTPtrDlistIterator {
public:
    explicit RWTPtrDlistIterator(RWTPtrDlist<T>& list) : list_(&list) { reset(); }

    T* operator()() {
        if (!started_) {
            started_ = true;
            current_ = list_->items_.begin();
        } else if (current_ != list_->items_.end()) {
            ++current_;
        }
        return current_ == list_->items_.end() ? nullptr : *current_;
    }
    T* key() const { return started_ && current_ != list_->items_.end() ? *current_ : nullptr; }
    void reset() {
        started_ = false;
        current_ = list_->items_.end();
    }
    // Removes the current item; the next call of operator() returns the one after it.
    T* remove() {
        if (!started_ || current_ == list_->items_.end())
            return nullptr;
        T* item = *current_;
        list_->touch();
        auto next = list_->items_.erase(current_);
        if (next == list_->items_.begin()) {
            started_ = false;
            current_ = list_->items_.end();
        } else {
            current_ = std::prev(next);
        }
        return item;
    }
    void insertAfterPoint(T* item) {
        list_->touch();
        if (!started_)
            list_->items_.push_front(item);
        else if (current_ == list_->items_.end())
            list_->items_.push_back(item);
        else
            list_->items_.insert(std::next(current_), item);
    }

private:
    RWTPtrDlist<T>* list_;
    typename RWTPtrDlist<T>::Storage::iterator current_;
    bool started_ = false;
};
