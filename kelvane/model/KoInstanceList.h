// The live instances of one model class, in creation order. Every constructor appends and every
// destructor removes, so neither may search, hash or allocate per object: the list is a vector, and each
// object keeps its own position in a slot (KoInstanceSlot<Class>, declared by KO_INSTANCE_LIST). A removed
// entry leaves a hole that walks skip; the holes are closed up once they outnumber the live entries and
// no walk is under way. A type without a slot (a test's plain values) is indexed by a hash map instead.
#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <unordered_map>
#include <vector>

template <class T> class KoInstanceList;

// What a program needs to hold lists of different classes in one table and free them.
class KoInstanceListBase {
public:
    virtual ~KoInstanceListBase() = default;
};

// An object's position in the instance list of class T. A copy of an object is another instance, so a
// copied slot starts out unlisted.
template <class T> class KoInstanceSlot {
public:
    KoInstanceSlot() = default;
    KoInstanceSlot(const KoInstanceSlot&) {}
    KoInstanceSlot& operator=(const KoInstanceSlot&) { return *this; }

private:
    friend class KoInstanceList<T>;
    static constexpr std::uint32_t unlisted = UINT32_MAX;
    std::uint32_t index_ = unlisted;
};

template <class T>
concept KoSlotted = requires(T* item) {
    { item->T::instanceSlot_ } -> std::same_as<KoInstanceSlot<T>&>;
};

template <class T> class KoInstanceList : public KoInstanceListBase {
public:
    // Walks the live entries in order; entries appended during the walk are reached too.
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T*;
        using difference_type = std::ptrdiff_t;
        using pointer = T* const*;
        using reference = T*;

        Iterator() = default;
        Iterator(const KoInstanceList* list, size_t index) : list_(list), index_(index) {
            enter();
            skipHoles();
        }
        Iterator(const Iterator& other) : list_(other.list_), index_(other.index_) { enter(); }
        Iterator& operator=(const Iterator& other) {
            if (this != &other) {
                leave();
                list_ = other.list_;
                index_ = other.index_;
                enter();
            }
            return *this;
        }
        ~Iterator() { leave(); }

        T* operator*() const { return list_->items_[index_]; }
        Iterator& operator++() {
            ++index_;
            skipHoles();
            return *this;
        }
        Iterator operator++(int) {
            Iterator before(*this);
            ++*this;
            return before;
        }
        bool operator==(const Iterator& other) const { return position() == other.position(); }

    private:
        size_t position() const { return list_ && index_ < list_->items_.size() ? index_ : SIZE_MAX; }
        void skipHoles() {
            while (list_ && index_ < list_->items_.size() && !list_->items_[index_])
                ++index_;
        }
        // A walk under way keeps the entries where they are.
        void enter() {
            if (list_)
                ++list_->walks_;
        }
        void leave() {
            if (list_)
                --list_->walks_;
        }

        const KoInstanceList* list_ = nullptr;
        size_t index_ = 0;
    };

    // An object already listed stays where it is.
    void append(T* item) {
        if (listed(item))
            return;
        setIndex(item, items_.size());
        items_.push_back(item);
    }
    // Returns the object, or null when it was not listed.
    T* remove(const T* item) {
        if (!listed(item))
            return nullptr;
        const size_t index = indexOf(item);
        T* removed = items_[index];
        items_[index] = nullptr;
        forget(item);
        ++holes_;
        if (holes_ > items_.size() - holes_ && walks_ == 0)
            closeHoles();
        return removed;
    }

    // Searches the list rather than reading the object's slot, so that it may be asked about an object
    // already freed (tests do; the analyser never asks).
    bool contains(const T* item) const {
        return item && std::find(items_.begin(), items_.end(), item) != items_.end();
    }
    size_t entries() const { return items_.size() - holes_; }
    bool isEmpty() const { return entries() == 0; }
    T* first() const {
        for (T* item : items_)
            if (item)
                return item;
        return nullptr;
    }

    Iterator begin() const { return Iterator(this, 0); }
    Iterator end() const { return Iterator(this, SIZE_MAX); }

private:
    static constexpr size_t unlisted = SIZE_MAX;

    // Only for a live object.
    bool listed(const T* item) const {
        size_t index = indexOf(item);
        return index < items_.size() && items_[index] == item;
    }
    size_t indexOf(const T* item) const {
        if constexpr (KoSlotted<T>) {
            std::uint32_t index = const_cast<T*>(item)->T::instanceSlot_.index_;
            return index == KoInstanceSlot<T>::unlisted ? unlisted : index;
        } else {
            auto found = where_.find(item);
            return found == where_.end() ? unlisted : found->second;
        }
    }
    void setIndex(const T* item, size_t index) {
        if constexpr (KoSlotted<T>)
            const_cast<T*>(item)->T::instanceSlot_.index_ = static_cast<std::uint32_t>(index);
        else
            where_[item] = index;
    }
    void forget(const T* item) {
        if constexpr (KoSlotted<T>)
            const_cast<T*>(item)->T::instanceSlot_.index_ = KoInstanceSlot<T>::unlisted;
        else
            where_.erase(item);
    }
    void closeHoles() {
        size_t kept = 0;
        for (T* item : items_)
            if (item) {
                setIndex(item, kept);
                items_[kept++] = item;
            }
        items_.resize(kept);
        holes_ = 0;
    }

    std::vector<T*> items_;
    size_t holes_ = 0;
    mutable size_t walks_ = 0;
    std::unordered_map<const T*, size_t> where_; // only for types without a slot
};
