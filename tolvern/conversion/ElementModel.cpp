/*
 * Rewrites and tests short texts without touching the caller's copy. The two rewriting functions
 * scan once from left to right into a new string, so text they have put in is never scanned again.
 */
#include "conversion/ElementModel.h"

#include <utility>

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to, bool all) {
    std::string result;
    size_t pos = 0;
    bool replaced = false;
    while (pos < text.size()) {
        // An empty `from` would match without moving `pos` and loop forever; skipping it copies
        // the text unchanged.
        if (!from.empty() && (all || !replaced) && text.substr(pos, from.size()) == from) {
            result += to;
            pos += from.size();
            replaced = true;
        } else {
            result += text[pos++];
        }
    }
    return result;
}

std::string decodeEntities(std::string_view text) {
    static const std::pair<std::string_view, char> entities[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}};
    std::string result;
    size_t pos = 0;
    while (pos < text.size()) {
        bool decoded = false;
        if (text[pos] == '&')
            for (const auto& [entity, character] : entities)
                if (text.substr(pos, entity.size()) == entity) {
                    result += character;
                    pos += entity.size();
                    decoded = true;
                    break;
                }
        // An "&" that starts none of the three entities, as in "&quot;", is copied as it stands.
        if (!decoded)
            result += text[pos++];
    }
    return result;
}

bool isNumber(std::string_view text) {
    if (text.empty())
        return false;
    // Only a leading "-" is skipped, so "-1.5" passes and "1-5" fails.
    size_t start = text[0] == '-' ? 1 : 0;
    int dots = 0;
    for (size_t i = start; i < text.size(); ++i) {
        if (text[i] == '.') {
            if (++dots > 1)
                return false;
        } else if (text[i] < '0' || text[i] > '9') {
            return false;
        }
    }
    return true;
}

std::string_view withoutCopyNumber(std::string_view key) {
    const size_t hash = key.find('#');
    // "X#" needs its own test, as a search from the end finds no non-digit. The result views the
    // caller's text, which must outlive it.
    if (hash == std::string_view::npos || hash + 1 == key.size() ||
        key.find_first_not_of("0123456789", hash + 1) != std::string_view::npos)
        return key;
    return key.substr(0, hash);
}
