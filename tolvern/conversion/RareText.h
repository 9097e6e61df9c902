// A text field that most records leave empty: one pointer while empty, the text out of line otherwise.
// A block carries a dozen such fields (gain, case list, data store name, ...) and a model holds hundreds of
// thousands of blocks; in place each std::string would take 32 bytes whether used or not.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

class RareText {
public:
    RareText() = default;
    // The pointer must lead to a null-terminated text, because its length is measured on the way
    // to a string_view.
    RareText(const char* text) { assign(text); }
    RareText(std::string_view text) { assign(text); }
    RareText(const std::string& text) { assign(text); }
    // The copy gets a string of its own, or none when the other is empty, so later changes to
    // either do not show in the other.
    RareText(const RareText& other) { assign(other.view()); }
    // Moving hands over the pointer alone, which leaves the source reading as empty.
    RareText(RareText&&) noexcept = default;
    RareText& operator=(const RareText& other) {
        if (this != &other)
            assign(other.view());
        return *this;
    }
    RareText& operator=(RareText&&) noexcept = default;
    RareText& operator=(const char* text) {
        assign(text);
        return *this;
    }
    RareText& operator=(std::string_view text) {
        assign(text);
        return *this;
    }
    RareText& operator=(const std::string& text) {
        assign(text);
        return *this;
    }
    RareText& operator+=(std::string_view more) {
        // Appending nothing must not allocate, or an empty field would lose its one-pointer size.
        if (!more.empty())
            made().append(more);
        return *this;
    }
    RareText& operator+=(char c) {
        made() += c;
        return *this;
    }
    ~RareText() = default;

    // The reference points into this field's own string or at the shared empty one. Assigning an
    // empty text frees the own string, so a reference or view taken earlier must not be used after
    // that.
    const std::string& str() const { return text_ ? *text_ : none(); }
    operator const std::string&() const { return str(); }
    operator std::string_view() const { return view(); }
    std::string_view view() const { return str(); }

    bool empty() const { return !text_ || text_->empty(); }
    size_t size() const { return str().size(); }
    const char* c_str() const { return str().c_str(); }
    std::string::const_iterator begin() const { return str().begin(); }
    std::string::const_iterator end() const { return str().end(); }
    bool ends_with(std::string_view ending) const { return view().ends_with(ending); }
    bool starts_with(std::string_view start) const { return view().starts_with(start); }
    size_t find(std::string_view what, size_t from = 0) const { return str().find(what, from); }
    size_t find(char what, size_t from = 0) const { return str().find(what, from); }
    std::string substr(size_t from, size_t count = std::string::npos) const {
        return str().substr(from, count);
    }

    friend bool operator==(const RareText& a, const RareText& b) { return a.view() == b.view(); }
    friend bool operator==(const RareText& a, std::string_view b) { return a.view() == b; }
    friend bool operator==(const RareText& a, const char* b) { return a.view() == b; }
    friend bool operator==(const RareText& a, const std::string& b) { return a.view() == b; }
    // The standard operator+ for strings is a template, and its deduction does not look through
    // the conversion to std::string, so each pairing is spelled out.
    friend std::string operator+(const RareText& a, const RareText& b) { return a.str() + b.str(); }
    friend std::string operator+(const RareText& a, const char* b) { return a.str() + b; }
    friend std::string operator+(const RareText& a, const std::string& b) { return a.str() + b; }
    friend std::string operator+(const std::string& a, const RareText& b) { return a + b.str(); }
    friend std::string operator+(const char* a, const RareText& b) { return a + b.str(); }
    // A temporary on the left gives up its buffer, so a chain of additions can keep growing one
    // string.
    friend std::string operator+(std::string&& a, const RareText& b) { return std::move(a) + b.str(); }

private:
    // Every construction or assignment from a text comes through here, which keeps empty texts
    // unallocated: setting "ab" and then "" frees the string. Replacing one non-empty text with
    // another reuses the string already there.
    void assign(std::string_view text) {
        if (text.empty())
            text_.reset();
        else if (text_)
            text_->assign(text);
        else
            text_ = std::make_unique<std::string>(text);
    }
    // Only the appending operators call this, and each adds at least one character right after, so
    // no allocated string is left empty.
    std::string& made() {
        if (!text_)
            text_ = std::make_unique<std::string>();
        return *text_;
    }
    // One constant string serves every empty field, so str() can return a reference without
    // allocating.
    static const std::string& none() {
        static const std::string empty;
        return empty;
    }

    std::unique_ptr<std::string> text_;
};
