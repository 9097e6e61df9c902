// The records of one closed diagram group as a builder reads them: record 0 is the group with its parsed
// id, record 1 its first child (the frame), the last one the caption.
#pragma once

#include "conversion/TagRecord.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

class GroupRecords {
public:
    GroupRecords(const std::vector<TagRecord>& records, size_t count)
        : records_(records), count_(std::min(count, records.size())) {}

    size_t size() const { return count_; }
    // The list whose first size() records are the group's.
    const std::vector<TagRecord>& records() const { return records_; }
    // Record `i`; an empty record past the end of the group.
    const TagRecord& operator[](size_t i) const {
        static const TagRecord none;
        return i < count_ ? records_[i] : none;
    }
    bool isText(size_t i) const { return (*this)[i].tag == "text"; }
    // The text a text element shows: empty when it holds nothing but the layout white space before it.
    std::string shown(size_t i) const {
        const std::string& text = (*this)[i].text;
        return text.empty() || text[0] == '\n' ? std::string() : text;
    }
    std::string caption() const { return count_ > 0 ? shown(count_ - 1) : std::string(); }

private:
    const std::vector<TagRecord>& records_; // not owned; nothing is added while a builder runs
    size_t count_;
};
