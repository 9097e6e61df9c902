// The live instances of one model class, in creation order. Every constructor appends and every
// destructor removes, so removal must not search: each entry's list position is kept in a hash index.
#pragma once

#include <cstddef>
#include <list>
#include <unordered_map>

template <class T> class KoInstanceList {
public:
    using Storage = std::list<T*>;

    // An object already listed stays where it is.
    void append(T* item) {
        if (!where_.contains(item))
            where_.emplace(item, items_.insert(items_.end(), item));
    }
    // Returns the object, or null when it was not listed.
    T* remove(const T* item) {
        auto found = where_.find(item);
        if (found == where_.end())
            return nullptr;
        T* listed = *found->second;
        items_.erase(found->second);
        where_.erase(found);
        return listed;
    }

    bool contains(const T* item) const { return where_.contains(item); }
    size_t entries() const { return items_.size(); }
    bool isEmpty() const { return items_.empty(); }
    T* first() const { return items_.empty() ? nullptr : items_.front(); }

    typename Storage::const_iterator begin() const { return items_.begin(); }
    typename Storage::const_iterator end() const { return items_.end(); }

private:
    Storage items_;
    std::unordered_map<const T*, typename Storage::iterator> where_;
};
