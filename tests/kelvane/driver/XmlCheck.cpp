/*
 * Checks XML text for well-formedness in one pass and separately collects link targets by plain
 * text search. The checker is a recursive descent parser without a tree: its methods share one
 * read position and one problem slot, and each moves the position past what it recognised. The
 * first failure fills the slot and sends the position to the end of the text, which makes the
 * loops and callers run out without further checks.
 */
#include "XmlCheck.h"

#include <cctype>
#include <set>

namespace {

// Good for one check, since the position is never reset. It only views the text, so the caller's
// characters must outlive it.
class XmlChecker {
public:
    explicit XmlChecker(std::string_view text) : text_(text) {}

    std::optional<std::string> check() {
        skipProlog();
        if (problem_)
            return problem_;
        if (!at("<"))
            return fail("no root element");
        element();
        skipMisc();
        // The root element and the comments after it are consumed by now, so whatever remains is a
        // second root or stray text.
        if (!problem_ && position_ < text_.size())
            fail("content after the root element");
        return problem_;
    }

private:
    // substr throws when position_ lies beyond the end, so every step must keep position_ at or
    // below text_.size(); equal is fine and matches nothing.
    bool at(std::string_view what) const { return text_.substr(position_).starts_with(what); }

    // Keeps the first problem, because later ones are mere consequences of the jump to the end.
    // The line must be counted before that jump: with two line ends before position_ it is 3.
    std::optional<std::string> fail(const std::string& what) {
        if (!problem_) {
            size_t line = 1;
            for (size_t i = 0; i < position_ && i < text_.size(); ++i)
                line += text_[i] == '\n';
            problem_ = what + " (line " + std::to_string(line) + ")";
        }
        position_ = text_.size();
        return problem_;
    }

    void skipBlanks() {
        // The cast is needed because isspace is undefined for negative char values, which bytes
        // from 0x80 up can be.
        while (position_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[position_])))
            ++position_;
    }

    void skipPast(std::string_view end, const char* what) {
        // On failure position_ still stands at the opening mark, so the reported line is where the
        // comment or section begins, not where the text ends.
        size_t found = text_.find(end, position_);
        if (found == std::string_view::npos) {
            fail(std::string("unterminated ") + what);
            return;
        }
        position_ = found + end.size();
    }

    void skipMisc() {
        for (;;) {
            skipBlanks();
            if (at("<!--"))
                skipPast("-->", "comment");
            else if (at("<?"))
                skipPast("?>", "processing instruction");
            else
                return;
        }
    }

    void skipProlog() {
        skipMisc();
        if (at("<!DOCTYPE")) {
            skipPast(">", "doctype");
            skipMisc();
        }
    }

    // Bytes from 0x80 up are accepted, so names in multi-byte UTF-8 pass without being decoded.
    static bool isNameChar(char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == ':' || c == '-' || c == '.' ||
               static_cast<unsigned char>(c) >= 0x80;
    }

    // Callers learn of a missing name from problem_, not from the returned text.
    std::string name() {
        size_t start = position_;
        while (position_ < text_.size() && isNameChar(text_[position_]))
            ++position_;
        if (start == position_)
            fail("name expected");
        return std::string(text_.substr(start, position_ - start));
    }

    // An entity reference at the current '&'.
    void reference() {
        size_t end = text_.find(';', position_);
        if (end == std::string_view::npos) {
            fail("unterminated entity reference");
            return;
        }
        std::string_view entity = text_.substr(position_ + 1, end - position_ - 1);
        static const std::set<std::string_view> predefined{"amp", "lt", "gt", "quot", "apos"};
        bool numeric = entity.size() > 1 && entity[0] == '#';
        if (!predefined.contains(entity) && !numeric) {
            fail("unknown entity &" + std::string(entity) + ";");
            return;
        }
        position_ = end + 1;
    }

    // The value ends at the same kind of quote that opened it, so the other kind may stand inside.
    void attributeValue() {
        if (position_ >= text_.size() || (text_[position_] != '"' && text_[position_] != '\'')) {
            fail("unquoted attribute value");
            return;
        }
        char quote = text_[position_++];
        while (position_ < text_.size() && text_[position_] != quote) {
            if (text_[position_] == '<') {
                fail("'<' in an attribute value");
                return;
            }
            if (text_[position_] == '&')
                reference();
            else
                ++position_;
        }
        // A failed reference() also arrives here, with position_ at the end; fail() then keeps the
        // reference's own message.
        if (position_ >= text_.size()) {
            fail("unterminated attribute value");
            return;
        }
        ++position_;
    }

    // Expects position_ at '<'. It calls content(), which calls back here for each child, so the
    // call stack grows with the nesting depth.
    void element() {
        ++position_; // '<'
        std::string tag = name();
        std::set<std::string> attributes;
        for (;;) {
            skipBlanks();
            // Stops after a bad tag name or attribute value. Text that ends inside a tag gets past
            // this and fails in name() below.
            if (problem_)
                return;
            if (at("/>")) {
                position_ += 2;
                return;
            }
            if (at(">")) {
                ++position_;
                break;
            }
            std::string attribute = name();
            if (!attributes.insert(attribute).second) {
                fail("repeated attribute " + attribute);
                return;
            }
            skipBlanks();
            if (!at("=")) {
                fail("'=' expected after " + attribute);
                return;
            }
            ++position_;
            skipBlanks();
            attributeValue();
        }
        content(tag);
    }

    // Reads up to and including the closing tag of the element. For <a><b></a> the inner call,
    // still waiting for b, meets </a> and reports "</a> closes <b>".
    void content(const std::string& tag) {
        while (!problem_) {
            if (position_ >= text_.size()) {
                fail("element " + tag + " is not closed");
                return;
            }
            if (at("</")) {
                position_ += 2;
                std::string closing = name();
                skipBlanks();
                if (closing != tag || !at(">")) {
                    fail("</" + closing + "> closes <" + tag + ">");
                    return;
                }
                ++position_;
                return;
            }
            // The longer openings must be tried before the plain '<', or a comment would be read
            // as an element with a missing name.
            if (at("<!--"))
                skipPast("-->", "comment");
            else if (at("<![CDATA["))
                skipPast("]]>", "CDATA section");
            else if (at("<?"))
                skipPast("?>", "processing instruction");
            else if (at("<"))
                element();
            else if (at("&"))
                reference();
            else
                ++position_;
        }
    }

    std::string_view text_;
    size_t position_ = 0;
    std::optional<std::string> problem_;
};

} // namespace

std::optional<std::string> xmlProblem(std::string_view text) {
    return XmlChecker(text).check();
}

// Finds only double-quoted values written directly after the '='. They are returned as written,
// with entities left undecoded.
std::vector<std::string> xlinkTargets(std::string_view text) {
    std::vector<std::string> targets;
    const std::string_view attribute = "xlink:href=\"";
    for (size_t at = text.find(attribute); at != std::string_view::npos; at = text.find(attribute, at + 1)) {
        size_t start = at + attribute.size();
        size_t end = text.find('"', start);
        // An unclosed last value is dropped; the targets found before it are still returned.
        if (end == std::string_view::npos)
            break;
        targets.emplace_back(text.substr(start, end - start));
    }
    return targets;
}
