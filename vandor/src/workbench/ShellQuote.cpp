/*
 * Turns a string into one single-quoted shell word, quoting every value, even an empty one.
 */
#include "workbench/ShellQuote.h"

std::string shellQuote(std::string_view value) {
    std::string out = "'";
    for (char c : value) {
        if (c == '\'')
            out += "'\\''";
        else
            out += c;
    }
    out += '\'';
    return out;
}
