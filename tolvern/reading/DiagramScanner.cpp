#include "reading/DiagramScanner.h"

#include "SvgParser.h"

#include <cstring>
#include <string_view>

namespace {

// Whether `text` is `word`: a comparison of a length known when compiled, which takes no call.
template <size_t N> bool is(std::string_view text, const char (&word)[N]) {
    return text.size() == N - 1 && std::memcmp(text.data(), word, N - 1) == 0;
}

// The token of a name SvgScanner.l makes one of its own: KNOWN_ELEMENT, then KNOWN_ATTRIBUTE (no name is
// both); 0 for any other name.
int knownName(std::string_view name) {
    if (is(name, "a") || is(name, "g") || is(name, "line") || is(name, "rect") || is(name, "text") ||
        is(name, "circle") || is(name, "polygon") || is(name, "ellipse"))
        return TAG_NAME;
    if (is(name, "id") || is(name, "x") || is(name, "y") || is(name, "r") || is(name, "x1") || is(name, "y1") ||
        is(name, "x2") || is(name, "y2") || is(name, "cx") || is(name, "cy") || is(name, "rx") || is(name, "ry") ||
        is(name, "width") || is(name, "height") || is(name, "style") || is(name, "points") ||
        is(name, "xlink:href"))
        return TAG_ATTRIB;
    return 0;
}

bool isLower(char c) {
    return c >= 'a' && c <= 'z';
}

const char* find(const char* from, const char* end, char wanted) {
    const void* found = std::memchr(from, wanted, static_cast<size_t>(end - from));
    return found ? static_cast<const char*>(found) : end;
}

} // namespace

DiagramScanner::DiagramScanner(ParsedDiagram& parsed, size_t size)
    : parsed_(parsed), at_(parsed.buffer()), end_(parsed.buffer() + size) {}

bool DiagramScanner::canScan(const char* text, size_t size) {
    return size == 0 || !std::memchr(text, '\0', size);
}

const char* DiagramScanner::name(const char* at, int& kind) const {
    // The name rule, [a-z]+(":"+[a-z]*)?
    const char* letters = at;
    while (letters < end_ && isLower(*letters))
        ++letters;
    const char* name = letters;
    if (name < end_ && *name == ':') {
        while (name < end_ && *name == ':')
            ++name;
        while (name < end_ && isLower(*name))
            ++name;
    }
    // A known name is the longest match only where the name rule matches no more than it: a known name of
    // letters alone must be the whole name, "xlink:href" too; "x1", "y2" and the like are longer than the
    // one letter the name rule takes.
    const std::string_view whole(at, static_cast<size_t>(name - at));
    kind = IGNORE;
    if (name == letters && letters - at == 1 && letters < end_ && (*at == 'x' || *at == 'y') &&
        (*letters == '1' || *letters == '2')) {
        kind = TAG_ATTRIB;
        return letters + 1;
    }
    if (const int known = knownName(whole))
        kind = known;
    return name;
}

int DiagramScanner::textOrEcho(const char* stop, int kind, ParsedDiagram::Token& value) {
    const std::string_view text(at_, static_cast<size_t>(stop - at_));
    at_ = stop;
    if (stop < end_) {
        value = parsed_.token(text.data(), text.size());
        return kind;
    }
    parsed_.addEcho(text);
    return 0;
}

bool DiagramScanner::quotedValue(ParsedDiagram::Token& value) {
    // Most attributes are written so: a quarter of a diagram's tokens taken in one step.
    if (end_ - at_ < 3 || at_[0] != '=' || at_[1] != '"' || at_[2] == '"')
        return false;
    const char* close = find(at_ + 2, end_, '"');
    if (close == end_)
        return false;
    value = parsed_.token(at_ + 2, static_cast<size_t>(close - (at_ + 2)));
    at_ = close + 1;
    return true;
}

int DiagramScanner::next(ParsedDiagram::Token& value) {
    struct Outside {
        char stop;
        Condition after;
        int run;
    };
    static constexpr Outside outsideTag[] = {
        {'<', Condition::InTag, NO_TAG}, {'"', Condition::InTag, STRING}, {'>', Condition::Text, COMMENT}};
    while (at_ < end_) {
        const char c = *at_;
        if (condition_ != Condition::InTag) {
            // Outside a tag a condition is left at one byte, which is a token of its own; the bytes up to it
            // are one text, value or comment.
            const Outside& outside = outsideTag[static_cast<int>(condition_)];
            if (c == outside.stop) {
                ++at_;
                condition_ = outside.after;
                return c;
            }
            return textOrEcho(find(at_, end_, outside.stop), outside.run, value);
        }
        if (isLower(c)) {
            int kind = IGNORE;
            const char* end = name(at_, kind);
            value = parsed_.token(at_, static_cast<size_t>(end - at_));
            at_ = end;
            return kind;
        }
        switch (c) {
        case '!':
            ++at_;
            condition_ = Condition::InComment;
            return '!';
        case '>':
            ++at_;
            condition_ = Condition::Text;
            return '>';
        case '/':
        case '=':
        case '?':
            ++at_;
            return c;
        case '"':
            ++at_;
            condition_ = Condition::InString;
            return '"';
        case ' ':
        case '\t':
        case '\n':
            while (at_ < end_ && (*at_ == ' ' || *at_ == '\t' || *at_ == '\n'))
                ++at_;
            break;
        default:
            // Any other byte of a tag is passed through, one at a time.
            parsed_.addEcho(std::string_view(at_, 1));
            ++at_;
            break;
        }
    }
    return 0;
}
