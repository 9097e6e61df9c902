/*
 * Finds one function's prototype in a list of C prototypes and takes it apart. Load feeds lines to
 * ParseLine until one matches; ParseLine isolates the parameter list, then uses splitDeclaration
 * both for the part before it and for each parameter. A line that does not match leaves the
 * members as they were, so they change only on a match.
 */
#include "simulation/FuncProto.h"

#include <fstream>

namespace {

// Only the space character is a blank here: a tab stays part of the text.
std::string_view trimSpaces(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

bool isNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

struct Declaration {
    std::string type;
    std::string name;
    int depth = 0;
};

// "type name", "type *name", "type name[]"...: the name is the run of identifier characters at the end.
Declaration splitDeclaration(std::string_view text) {
    Declaration out;
    text = trimSpaces(text);
    // Brackets are peeled from the right and stars later from the type, both into one depth: "char
    // *argv[]" gives type "char", name "argv", depth 2.
    while (!text.empty() && text.back() == ']') {
        ++out.depth;
        size_t open = text.rfind('[');
        text = trimSpaces(text.substr(0, open == std::string_view::npos ? 0 : open));
    }
    // A lone word becomes the name, so "void" yields name "void" and an empty type. Text ending in
    // another character, as in "int (*cb)(int)", yields an empty name and stays whole as the type.
    size_t nameStart = text.size();
    while (nameStart > 0 && isNameChar(text[nameStart - 1]))
        --nameStart;
    out.name = std::string(text.substr(nameStart));
    std::string_view type = trimSpaces(text.substr(0, nameStart));
    while (!type.empty() && type.back() == '*') {
        ++out.depth;
        type = trimSpaces(type.substr(0, type.size() - 1));
    }
    out.type = std::string(type);
    return out;
}

} // namespace

FuncProto::FuncProto(std::string_view name, const std::string& listPath) : name(name) {
    Load(listPath);
}

void FuncProto::Load(const std::string& listPath) {
    std::ifstream list(listPath, std::ios::binary);
    if (!list)
        return;
    std::string line;
    while (std::getline(list, line)) {
        // getline reaches the end of the file only when the last line has no newline, so a newline
        // is put back just where one was read; CR LF becomes LF.
        bool ended = !list.eof();
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::string asRead = ended ? line + "\n" : line;
        if (ParseLine(asRead)) {
            prototypeLine = CString(asRead);
            return;
        }
    }
}

bool FuncProto::ParseLine(std::string_view line) {
    line = trimSpaces(line);
    // The parameter list is the last parenthesised group: the last ')' and its matching '('.
    size_t close = line.rfind(')');
    if (close == std::string_view::npos)
        return false;
    size_t open = std::string_view::npos;
    int depth = 0;
    // Scanning back from the last ')' skips nested pairs: in "int f(int (*cb)(int));" it stops at
    // the '(' after f.
    for (size_t i = close + 1; i-- > 0;) {
        if (line[i] == ')')
            ++depth;
        else if (line[i] == '(' && --depth == 0) {
            open = i;
            break;
        }
    }
    if (open == std::string_view::npos)
        return false;

    Declaration head = splitDeclaration(line.substr(0, open));
    if (head.name != name.str())
        return false;
    found = true;
    returnType = CString(head.type);
    returnDepth = head.depth;
    params.clear();

    std::string_view text = trimSpaces(line.substr(open + 1, close - open - 1));
    // Commas inside parentheses (function-pointer parameters) do not split.
    size_t start = 0;
    depth = 0;
    // The index runs one past the end so that the last parameter is stored as well. An empty list
    // therefore gives one parameter with empty name and type, not zero parameters.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] == '(')
            ++depth;
        else if (i < text.size() && text[i] == ')')
            --depth;
        else if (i == text.size() || (text[i] == ',' && depth == 0)) {
            Declaration param = splitDeclaration(text.substr(start, i - start));
            params.push_back({CString(param.name), CString(param.type), param.depth});
            start = i + 1;
        }
    }
    return true;
}

// The pointer refers into `params`, so a later matching ParseLine invalidates it.
const CString* FuncProto::GetParamName(int index) const {
    return index >= 0 && size_t(index) < params.size() ? &params[size_t(index)].name : nullptr;
}

const CString* FuncProto::GetParamType(int index) const {
    return index >= 0 && size_t(index) < params.size() ? &params[size_t(index)].type : nullptr;
}

int FuncProto::GetParamDepth(int index) const {
    return index >= 0 && size_t(index) < params.size() ? params[size_t(index)].depth : 0;
}
