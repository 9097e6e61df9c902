// The model's elements in creation order, stored in fixed-size chunks: appending never moves a record
// (each is large, and a model holds hundreds of thousands), and a chunk is one allocation for many records.
#pragma once

#include "conversion/Element.h"

#include <cstddef>
#include <iterator>
#include <vector>

class ElementList {
public:
    static constexpr size_t CHUNK = 1024;

    template <class List, class Value> class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Element;
        using difference_type = std::ptrdiff_t;
        using pointer = Value*;
        using reference = Value&;

        Iterator() = default;
        Iterator(List* list, size_t index) : list_(list), index_(index) {}
        reference operator*() const { return (*list_)[index_]; }
        pointer operator->() const { return &(*list_)[index_]; }
        Iterator& operator++() {
            ++index_;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++index_;
            return before;
        }
        bool operator==(const Iterator& other) const { return index_ == other.index_; }

    private:
        List* list_ = nullptr;
        size_t index_ = 0;
    };
    using iterator = Iterator<ElementList, Element>;
    using const_iterator = Iterator<const ElementList, const Element>;

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    Element& operator[](size_t i) { return chunks_[i / CHUNK][i % CHUNK]; }
    const Element& operator[](size_t i) const { return chunks_[i / CHUNK][i % CHUNK]; }
    Element& back() { return (*this)[size_ - 1]; }
    const Element& back() const { return (*this)[size_ - 1]; }

    void push_back(Element element) {
        if (size_ % CHUNK == 0) {
            chunks_.emplace_back();
            chunks_.back().reserve(CHUNK);
        }
        chunks_.back().push_back(std::move(element));
        ++size_;
    }
    void clear() {
        chunks_.clear();
        size_ = 0;
    }

    iterator begin() { return {this, 0}; }
    iterator end() { return {this, size_}; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size_}; }

private:
    // Each chunk is reserved to CHUNK records at once, so it never reallocates.
    std::vector<std::vector<Element>> chunks_;
    size_t size_ = 0;
};
