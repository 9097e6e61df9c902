// A part of an element that only elements of some kinds use (a block's parameters, a line's ends and
// points), kept out of the element's own record: a model holds hundreds of thousands of elements, and
// each needs one part at most. The part is made on first write access; read through a const element, a
// part never made reads as its default values.
#pragma once

#include <memory>

template <class Part> class ElementPart {
public:
    ElementPart() = default;
    ElementPart(const ElementPart& other)
        : part_(other.part_ ? std::make_unique<Part>(*other.part_) : nullptr) {}
    ElementPart(ElementPart&&) noexcept = default;
    ElementPart& operator=(const ElementPart& other) {
        if (this != &other)
            part_ = other.part_ ? std::make_unique<Part>(*other.part_) : nullptr;
        return *this;
    }
    ElementPart& operator=(ElementPart&&) noexcept = default;
    ElementPart& operator=(const Part& value) {
        made() = value;
        return *this;
    }
    ~ElementPart() = default;

    Part* operator->() { return &made(); }
    const Part* operator->() const { return part_ ? part_.get() : &defaults(); }
    Part& operator*() { return made(); }
    const Part& operator*() const { return part_ ? *part_ : defaults(); }
    // Whether the part was made (written to, or copied from a made one).
    bool present() const { return part_ != nullptr; }

private:
    Part& made() {
        if (!part_)
            part_ = std::make_unique<Part>();
        return *part_;
    }
    static const Part& defaults() {
        static const Part values;
        return values;
    }

    std::unique_ptr<Part> part_;
};
