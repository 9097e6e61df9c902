// Names of parameterised cases made from their C text, so that the test names stay short, readable and
// the same when cases are added or reordered: the text's letters and digits with '_' between the words,
// cut to 32 characters, and a hash of the whole text that keeps two cases of one beginning apart.
#pragma once

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

inline std::string caseNameFromText(std::string_view text) {
    std::string name;
    for (char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c)))
            name += c;
        else if (!name.empty() && name.back() != '_')
            name += '_';
        if (name.size() == 32)
            break;
    }
    while (!name.empty() && name.back() == '_')
        name.pop_back();
    std::uint32_t hash = 2166136261u;
    for (char c : text)
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    char suffix[8];
    std::snprintf(suffix, sizeof suffix, "%06x", static_cast<unsigned>(hash & 0xffffff));
    return (name.empty() ? std::string("case") : name) + "_" + suffix;
}
