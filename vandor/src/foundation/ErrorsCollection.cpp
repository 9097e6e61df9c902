/*
 * Keeps the newest log text in a fixed buffer that is filled page by page, with the rest of the
 * older page still readable behind the newest line. Each append writes at one position; near the
 * end it clears the tail, goes back to 0 and counts the page up. A section is just a remembered
 * position and page number, from which sectionText later joins the two pages.
 */
#include "ErrorsCollection.h"

#include <algorithm>
#include <cstring>

void Errors_Collection::put(size_t at, std::string_view text) {
    if (at >= Size)
        return;
    std::memcpy(buffer_.data() + at, text.data(), std::min(text.size(), Size - at));
}

void Errors_Collection::append(std::string_view text) {
    // With writePos_ at 1880, a 10-byte text gives 1890, so page 2 starts: its header takes 12
    // bytes, the text lands at 12 and writePos_ ends at 24.
    if (writePos_ + text.size() >= WrapAt) {
        // sectionText reads the older page up to the first NUL, so leftovers behind its last line
        // must go.
        std::fill(buffer_.begin() + static_cast<std::ptrdiff_t>(writePos_), buffer_.end(), '\0');
        writePos_ = 0;
        ++page_;
        std::string header = "--- Page " + std::to_string(page_) + "\r\n";
        put(writePos_, header);
        writePos_ += header.size();
    }
    text = text.substr(0, WrapAt - writePos_);
    put(writePos_, text);
    put(writePos_ + text.size(), "\r\n");
    writePos_ += text.size() + 2;
    if (page_ >= 2) {
        // The rest of the older page reads on behind this marker.
        std::string marker = "\r\n--- Page " + std::to_string(page_ - 1) + "\r\n";
        put(writePos_, marker);
        put(writePos_ + marker.size(), " ");
    } else {
        put(writePos_, std::string_view("", 1));
    }
}

void Errors_Collection::openSection() {
    if (!sectionBegin_) {
        sectionBegin_ = writePos_;
        sectionPage_ = page_;
    }
    ++openCount_;
}

bool Errors_Collection::closeSection() {
    if (openCount_ == 0)
        return false;
    if (--openCount_ > 0)
        return false;
    sectionBegin_.reset();
    return true;
}

bool Errors_Collection::closeAll() {
    bool wasOpen = openCount_ > 0;
    openCount_ = 0;
    sectionBegin_.reset();
    return wasOpen;
}

std::string Errors_Collection::sectionText() const {
    if (!sectionBegin_)
        return std::string();
    size_t begin = *sectionBegin_;
    if (page_ == sectionPage_)
        return std::string(buffer_.data() + begin, writePos_ - begin);
    // Wrapped: what is left of the older page (from the section's beginning, or from the marker behind
    // the newest text where that overwrote the beginning), then the newest page.
    if (page_ - sectionPage_ > 1 || begin < writePos_)
        begin = writePos_;
    size_t end = begin;
    while (end < Size && buffer_[end] != '\0')
        ++end;
    return std::string(buffer_.data() + begin, end - begin) + std::string(buffer_.data(), writePos_);
}
