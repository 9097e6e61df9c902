/*
 * Turns a raw mailslot message into samples: the text is cut at the first NUL, then split at
 * semicolons and commas.
 */
#include "simulation/MailslotMessage.h"

#include <cstdlib>

std::string_view MessageText(std::string_view message) {
    size_t end = message.find('\0');
    return end == std::string_view::npos ? message : message.substr(0, end);
}

bool IsEndMessage(std::string_view message) {
    return MessageText(message) == "end";
}

// The text "a,1.5;b;c,2" gives a = 1.5 and c = 2; an empty text gives no samples.
std::vector<Sample> SplitMessage(std::string_view text) {
    std::vector<Sample> samples;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(';', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view record = text.substr(start, end - start);
        size_t comma = record.find(',');
        if (comma != std::string_view::npos) {
            // atof needs a NUL-terminated string, which a view does not promise.
            std::string value(record.substr(comma + 1));
            samples.push_back({std::string(record.substr(0, comma)), std::atof(value.c_str())});
        }
        start = end + 1;
    }
    return samples;
}
