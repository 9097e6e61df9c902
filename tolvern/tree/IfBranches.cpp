/*
 * Finds each branch by the text that ends it, then looks back over the records since the previous
 * branch for its keyword and condition. Branches are numbered from 1 without gaps, and a text with
 * another number is passed over.
 */
#include "tree/IfBranches.h"

#include "conversion/ElementModel.h"

#include <algorithm>
#include <string_view>

namespace {

// The text a text element shows: empty when it holds nothing but the layout white space before it.
std::string_view shown(const TagRecord& record) {
    const std::string& text = record.text;
    return text.empty() || text[0] == '\n' ? std::string_view() : std::string_view(text);
}

} // namespace

std::vector<DrawnIfBranch> drawnIfBranches(const std::vector<TagRecord>& records, size_t count) {
    count = std::min(count, records.size());
    auto isText = [&](size_t i) { return i < count && records[i].tag == "text"; };
    auto shownAt = [&](size_t i) { return i < count ? shown(records[i]) : std::string_view(); };
    std::vector<DrawnIfBranch> branches;
    size_t start = 1;
    for (size_t i = 2; i + 1 < count; ++i) {
        if (!isText(i) || records[i - 1].tag != "a" ||
            shownAt(i) != "statement " + std::to_string(branches.size() + 1))
            continue;
        DrawnIfBranch branch;
        branch.body = records[i - 1].href;
        size_t keyword = start;
        while (keyword < i - 1 && !isText(keyword))
            ++keyword;
        branch.keyword = shownAt(keyword);
        const std::string label = "exp" + std::to_string(branches.size() + 1);
        // With "If" at record 2, "exp1" at 3, the condition at 4, the link at 5 and "statement 1"
        // at 6, the keyword search stops at 2 and the condition is record 4 alone, as the link
        // ends it.
        if (keyword + 1 < i - 1 && shownAt(keyword + 1) == label) {
            std::string condition;
            for (size_t k = keyword + 2; k + 1 < count && isText(k); ++k)
                condition += shownAt(k);
            // Decoded after joining, so an entity split between two texts is still whole.
            branch.condition = decodeEntities(condition);
        }
        branches.push_back(std::move(branch));
        start = i + 1;
    }
    return branches;
}

bool testsCondition(const DrawnIfBranch& branch) {
    // A condition of "( )" tests nothing, while "(x)" does.
    return (branch.keyword == "If" || branch.keyword == "Else If") &&
           branch.condition.find_first_not_of(" \t()") != std::string::npos;
}
