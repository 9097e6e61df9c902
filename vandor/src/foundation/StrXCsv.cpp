#include "StrX.h"

std::string StrX_toCsvField(std::string_view src) {
    bool quoted = src.find_first_of(",\"") != std::string_view::npos ||
                  (!src.empty() && (src.front() == ' ' || src.back() == ' '));
    if (!quoted)
        return std::string(src);
    std::string out = "\"";
    for (char c : src) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
    return out;
}

std::optional<std::string_view> StrX_readCsvField(std::string& dst, std::string_view line) {
    dst.clear();
    size_t i = 0;
    while (i < line.size() && line[i] == ' ')
        ++i;
    if (i == line.size())
        return std::nullopt;
    if (line[i] == '"') {
        ++i;
        while (i < line.size()) {
            if (line[i] == '"') {
                if (i + 1 < line.size() && line[i + 1] == '"') {
                    dst += '"';
                    i += 2;
                    continue;
                }
                ++i;
                break;
            }
            dst += line[i++];
        }
        size_t comma = line.find(',', i);
        if (comma == std::string_view::npos)
            return std::nullopt;
        return line.substr(comma + 1);
    }
    size_t end = line.find_first_of(",\r\n", i);
    std::string_view field = line.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i);
    while (!field.empty() && field.back() == ' ')
        field.remove_suffix(1);
    dst.assign(field);
    if (end == std::string_view::npos || line[end] != ',')
        return std::nullopt;
    return line.substr(end + 1);
}

std::optional<std::string> StrX_getCsvField(std::string_view line, int n) {
    if (line.empty() || n < 1)
        return std::nullopt;
    std::string field;
    std::optional<std::string_view> rest = line;
    for (int i = 1; i <= n; ++i) {
        if (!rest)
            return std::nullopt;
        rest = StrX_readCsvField(field, *rest);
    }
    return field;
}
