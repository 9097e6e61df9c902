// An immutable text that copies share: a model holds hundreds of thousands of elements, and each names its
// system and source file, which are a few texts repeated. A copy takes a pointer and a count, not a string,
// and a text equal to one made lately on the same thread shares its body too.
// The count is not atomic: the elements of a conversion are built and freed on one thread.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

class SharedText {
public:
    SharedText() = default;
    SharedText(std::string_view text) : body_(text.empty() ? nullptr : sharedBody(text)) {}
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

    // The texts made on this thread lately, each held once more by this list, so that a text made again
    // (the system of every element a pass makes apart from a copy, the source file of every node) shares
    // one body instead of taking one per element.
    class RecentBodies {
    public:
        RecentBodies() = default;
        RecentBodies(const RecentBodies&) = delete;
        RecentBodies& operator=(const RecentBodies&) = delete;
        ~RecentBodies() {
            for (Body* body : bodies_)
                release(body);
        }

        Body* share(std::string_view text) {
            for (Body* body : bodies_)
                if (body && body->text == text) {
                    ++body->references;
                    return body;
                }
            Body* made = new Body{2, std::string(text)};
            release(std::exchange(bodies_[next_], made));
            next_ = (next_ + 1) % bodies_.size();
            return made;
        }

    private:
        static void release(Body* body) {
            if (body && --body->references == 0)
                delete body;
        }

        std::array<Body*, 8> bodies_{};
        size_t next_ = 0;
    };

    static Body* sharedBody(std::string_view text) {
        thread_local RecentBodies recent;
        return recent.share(text);
    }

    Body* body_ = nullptr;
};
