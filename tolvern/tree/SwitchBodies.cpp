/*
 * Turns the flat records of a switch's group into its expression and bodies in a single pass:
 * labels collect in a pending body until the text of its link closes it.
 */
#include "tree/SwitchBodies.h"

#include "conversion/ElementModel.h"

#include <algorithm>
#include <string_view>

DrawnSwitch drawnSwitch(const std::vector<TagRecord>& records, size_t count) {
    count = std::min(count, records.size());
    // The text a text element shows: empty when it holds nothing but the layout white space before it.
    auto shown = [&](size_t i) {
        const std::string_view text = i < count ? std::string_view(records[i].text) : std::string_view();
        return text.empty() || text[0] == '\n' ? std::string_view() : text;
    };
    DrawnSwitch drawing;
    DrawnCaseBody current;
    // The bounds keep the records before and after i readable.
    for (size_t i = 1; i + 1 < count; ++i) {
        if (records[i].tag != "text")
            continue;
        const std::string_view text = shown(i);
        if (text == "exp" && drawing.expression.empty()) {
            drawing.expression = decodeEntities(shown(i + 1));
            // Steps over the expression, as one spelled "default" would otherwise count as a
            // label; the case values are skipped likewise.
            ++i;
        } else if (text == "case") {
            current.values.push_back(decodeEntities(shown(i + 1)));
            ++i;
        } else if (text == "default") {
            current.isDefault = true;
        } else if (records[i - 1].tag == "a" &&
                   text == "statement " + std::to_string(drawing.bodies.size() + 1)) {
            // Labels 1, 2 and "default" drawn before "statement 1" all go to the first body;
            // labels with no link after them are dropped.
            current.body = records[i - 1].href;
            drawing.bodies.push_back(std::move(current));
            current = DrawnCaseBody();
        }
    }
    return drawing;
}

bool isDefaultOnly(const DrawnSwitch& drawing) {
    // A switch without bodies gives false.
    return drawing.bodies.size() == 1 &&
           (drawing.bodies.front().isDefault || drawing.bodies.front().values.empty());
}
