#include "ControlGroups.h"

namespace {

std::string rect(int x, int y, int width, int height, const std::string& fill = "white") {
    return "<rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" width=\"" +
           std::to_string(width) + "\" height=\"" + std::to_string(height) + "\" style=\"fill:" + fill +
           "; stroke:black;stroke-width:1\"/>\n";
}

std::string text(int x, int y, const std::string& content) {
    return "<text x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
           "\" style=\"fill:black;font-size:8pt\">" + content + "</text>\n";
}

std::string link(const std::string& body, int x, int y, const std::string& content) {
    return "<a xlink:href=\"" + body + "\">\n" + text(x, y, content) + "</a>\n";
}

std::string open(const std::string& id) {
    return "<g id=\"" + id + "\">\n";
}

} // namespace

std::string ifGroup(const std::string& id, int x, int y, const std::vector<IfBranch>& branches) {
    std::string g = open(id) + rect(x, y, 75, 88 * static_cast<int>(branches.size()));
    int top = y;
    for (size_t i = 0; i < branches.size(); ++i) {
        const IfBranch& b = branches[i];
        const int extra = b.pieces.empty() ? 0 : 12 * (static_cast<int>(b.pieces.size()) - 1);
        const std::string number = std::to_string(i + 1);
        g += rect(x, top, 75, 22, "yellow");
        if (b.keyword != "Else")
            g += rect(x, top + 22, 37, 22 + extra, "lightGreen") + rect(x + 37, top + 22, 38, 22 + extra) +
                 rect(x, top + 44 + extra, 75, 44, "cyan");
        else
            g += rect(x, top + 22, 75, 66, "cyan");
        g += text(x + 37, top + 11, b.keyword);
        if (b.keyword != "Else") {
            g += text(x + 18, top + 33, "exp" + number);
            for (size_t k = 0; k < b.pieces.size(); ++k)
                g += text(x + 56, top + 33 + 12 * static_cast<int>(k), b.pieces[k]);
        }
        g += link(b.body, x + 37, top + 66 + extra, "statement " + number);
        top += 88 + extra;
    }
    return g + text(x + 37, top + 12, "IfElseIfElse") + "</g>\n";
}

std::string switchGroup(const std::string& id, int x, int y, const std::string& expression,
                        const std::vector<SwitchBody>& bodies) {
    std::string g = open(id) + rect(x, y, 75, 200) + rect(x, y, 75, 23, "yellow") +
                    rect(x, y + 23, 52, 23, "lightGreen") + rect(x + 52, y + 23, 23, 23);
    g += text(x + 37, y + 11, "switch") + text(x + 26, y + 35, "exp") + text(x + 63, y + 35, expression);
    int top = y + 46;
    for (size_t i = 0; i < bodies.size(); ++i) {
        for (const std::string& label : bodies[i].labels) {
            g += rect(x, top, 52, 23, "lightGreen") + rect(x + 52, top, 23, 23);
            if (label == "default") {
                g += text(x + 26, top + 12, "default");
            } else {
                g += text(x + 26, top + 12, "case") + text(x + 63, top + 12, label.substr(5));
            }
            top += 23;
        }
        g += rect(x, top, 75, 47, "cyan") +
             link(bodies[i].body, x + 37, top + 23, "statement " + std::to_string(i + 1));
        top += 47;
    }
    return g + text(x + 37, top + 12, "Switch") + "</g>\n";
}

std::string questionGroup(const std::string& id, int x, int y, const std::string& condition,
                          const std::string& whenTrue, const std::string& otherwise) {
    return open(id) + rect(x, y, 75, 117) + rect(x, y, 75, 23, "yellow") + text(x + 37, y + 11, "If") +
           rect(x, y + 23, 25, 23, "lightGreen") + text(x + 12, y + 35, "exp1") +
           rect(x + 25, y + 23, 50, 23) + text(x + 50, y + 35, condition) + rect(x, y + 46, 75, 23) +
           text(x + 37, y + 58, whenTrue) + rect(x, y + 70, 75, 23, "yellow") + text(x + 37, y + 81, "Else") +
           rect(x, y + 93, 75, 23) + text(x + 37, y + 105, otherwise) + text(x + 37, y + 128, "Question") +
           "</g>\n";
}

std::string whileGroup(const std::string& id, int x, int y, const std::string& keyword,
                       const std::string& condition, const std::string& body) {
    return open(id) + rect(x, y, 75, 85) + rect(x, y, 75, 28, "yellow") +
           rect(x, y + 28, 37, 28, "lightGreen") + rect(x + 37, y + 28, 38, 28) +
           rect(x, y + 56, 75, 28, "cyan") + text(x + 37, y + 14, keyword) + text(x + 18, y + 42, "exp") +
           text(x + 56, y + 42, condition) + link(body, x + 37, y + 70, "statements") +
           text(x + 37, y + 96, keyword == "While" ? "While" : "DoWhile") + "</g>\n";
}

std::string forGroup(const std::string& id, int x, int y, const std::string& initialisation,
                     const std::string& condition, const std::string& step, const std::string& body) {
    std::string g = open(id) + rect(x, y, 120, 117) + rect(x, y, 120, 19, "yellow");
    for (int k = 1; k <= 3; ++k)
        g += rect(x, y + 19 * k, 42, 19, "lightGreen") + rect(x + 42, y + 19 * k, 78, 19);
    g += rect(x, y + 76, 120, 39, "cyan") + text(x + 60, y + 9, "For") + text(x + 21, y + 29, "1st exp") +
         text(x + 21, y + 48, "2nd exp") + text(x + 21, y + 68, "3rd exp");
    if (!initialisation.empty())
        g += text(x + 81, y + 29, initialisation);
    if (!condition.empty())
        g += text(x + 81, y + 48, condition);
    if (!step.empty())
        g += text(x + 81, y + 68, step);
    return g + link(body, x + 60, y + 97, "statements") + text(x + 60, y + 128, "For") + "</g>\n";
}
