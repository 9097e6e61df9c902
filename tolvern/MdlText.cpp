#include "MdlText.h"

namespace MdlText {

std::string padded(size_t indent, std::string_view key, std::string_view value, size_t column) {
    std::string line;
    appendPadded(line, indent, key, value, column);
    return line;
}

void appendPadded(std::string& text, size_t indent, std::string_view key, std::string_view value,
                  size_t column) {
    const size_t start = text.size();
    text.append(indent, ' ');
    text += key;
    const size_t width = text.size() - start;
    text.append(width + 1 < column ? column - 1 - width : 1, ' ');
    text += value;
}

std::string separated(size_t indent, std::string_view key, std::string_view separator,
                      std::string_view value) {
    std::string line(indent, ' ');
    line += key;
    line += separator;
    line += value;
    return line;
}

std::string quoted(std::string_view value) {
    std::string text = "\"";
    for (char c : value) {
        if (c == '"')
            text += "\\\"";
        else if (c == '\n')
            text += "\\n";
        else
            text += c;
    }
    text += '"';
    return text;
}

std::string list(const std::vector<int32_t>& values) {
    std::string text = "[";
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            text += ", ";
        text += std::to_string(values[i]);
    }
    return text + "]";
}

std::string points(const std::vector<Point>& points) {
    std::string text = "[";
    for (size_t i = 0; i < points.size(); ++i) {
        if (i > 0)
            text += "; ";
        text += std::to_string(points[i].x) + ", " + std::to_string(points[i].y);
    }
    return text + "]";
}

} // namespace MdlText
