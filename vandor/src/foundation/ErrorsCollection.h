// The ring buffer in which the error module collects what it logs, shown in the details dialog.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

class Errors_Collection {
public:
    static constexpr size_t Size = 1912;
    // A text that would reach this byte starts a new page at the buffer's start.
    static constexpr size_t WrapAt = 1888;

    // Appends the text and "\r\n"; texts are at most about 1,024 bytes long.
    void append(std::string_view text);

    // A section begins at the write position unless one is open; sections nest by count.
    void openSection();
    // Closes one section; true when that was the last one.
    bool closeSection();
    // Closes every section; true when one was open.
    bool closeAll();
    bool isOpen() const { return sectionBegin_.has_value(); }

    // What was written since the open section began, across a wrap of the buffer.
    std::string sectionText() const;

    int page() const { return page_; }

private:
    void put(size_t at, std::string_view text);

    std::array<char, Size> buffer_{};
    size_t writePos_ = 0;
    int page_ = 1;
    std::optional<size_t> sectionBegin_;
    int sectionPage_ = 1;
    int openCount_ = 0;
};
