// An immutable text that copies share: a model holds hundreds of thousands of elements, and each names its
// system and source file, which are a few texts repeated. A copy takes a pointer and a count, not a string.
// The count is not atomic: the elements of a conversion are built and freed on one thread.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

class SharedText {
public:
    SharedText() = default;
    SharedText(std::string_view text) : body_(text.empty() ? nullptr : new Body{1, std::string(text)}) {}
    SharedText(const std::string& text) : SharedText(std::string_view(text)) {}
    SharedText(const char* text) : SharedText(std::string_view(text)) {}
    SharedText(const SharedText& other) : body_(other.body_) {
        if (body_)
            ++body_->references;
    }
    SharedText(SharedText&& other) noexcept : body_(std::exchange(other.body_, nullptr)) {}
    SharedText& operator=(SharedText other) noexcept {
        std::swap(body_, other.body_);
        return *this;
    }
    ~SharedText() {
        if (body_ && --body_->references == 0)
            delete body_;
    }

    const std::string& str() const { return body_ ? body_->text : none(); }
    operator const std::string&() const { return str(); }
    bool empty() const { return body_ == nullptr; }
    // Whether both are copies of one text, not only equal texts: a test as cheap as a pointer's.
    bool sharesBodyWith(const SharedText& other) const { return body_ && body_ == other.body_; }
    size_t size() const { return str().size(); }
    size_t find(std::string_view text, size_t from = 0) const { return str().find(text, from); }

    friend bool operator==(const SharedText& a, const SharedText& b) {
        return a.body_ == b.body_ || a.str() == b.str();
    }
    friend bool operator==(const SharedText& a, const std::string& b) { return a.str() == b; }
    friend bool operator==(const SharedText& a, const char* b) { return a.str() == b; }
    friend std::string operator+(const std::string& a, const SharedText& b) { return a + b.str(); }
    friend std::string operator+(const char* a, const SharedText& b) { return a + b.str(); }
    friend std::string operator+(const SharedText& a, const std::string& b) { return a.str() + b; }
    friend std::string operator+(const SharedText& a, const char* b) { return a.str() + b; }

private:
    struct Body {
        size_t references;
        std::string text;
    };
    static const std::string& none() {
        static const std::string text;
        return text;
    }

    Body* body_ = nullptr;
};
