/*
 * Turns C source text into a CSourceFacts in one forward pass, without building a syntax tree.
 * tokensOf cuts the text into tokens, and Reader walks them by index: its methods take the
 * position to start at, and those that consume a construct return the position to go on from.
 * Typedef names, scalar typedefs and enumerators are collected on the way and looked up by the
 * declarations and bodies that follow, so a type is recognised once its declaration has been read.
 * Function bodies are not parsed as statements but scanned for local declarations, names and
 * constants.
 */
#include "CSourceFacts.h"

#include <cctype>
#include <cstdlib>

namespace {

// The text of a character or string token keeps its quotes, so the literal '{' has a text
// different from the bracket { and cannot upset the bracket matching, which compares texts.
struct Token {
    enum class Kind { Name, Number, Character, String, Punct } kind;
    std::string text;
    long long value = 0; // a character constant's code
};

// Comments and lines from a # on leave no token. Literals are consumed whole, so a comment opener
// inside a string is not taken for a comment.
std::vector<Token> tokensOf(const std::string& s) {
    std::vector<Token> out;
    size_t i = 0;
    while (i < s.size()) {
        const char c = s[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (s.compare(i, 2, "/*") == 0) {
            const size_t end = s.find("*/", i + 2);
            i = end == std::string::npos ? s.size() : end + 2;
        } else if (s.compare(i, 2, "//") == 0 || c == '#') {
            const size_t end = s.find('\n', i);
            i = end == std::string::npos ? s.size() : end;
        } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            size_t j = i;
            while (j < s.size() && (std::isalnum(static_cast<unsigned char>(s[j])) || s[j] == '_'))
                ++j;
            out.push_back({Token::Kind::Name, s.substr(i, j - i)});
            i = j;
        } else if (std::isdigit(static_cast<unsigned char>(c)) ||
                   (c == '.' && i + 1 < s.size() && std::isdigit(static_cast<unsigned char>(s[i + 1])))) {
            // Takes suffixes, hexadecimal digits and exponents into one token: 10UL, 0x1F and
            // 1.5e-3 are one Number each. A sign is accepted right after e or E; s[j - 1] is in
            // range because the first character is a digit or a point.
            size_t j = i;
            while (j < s.size() && (std::isalnum(static_cast<unsigned char>(s[j])) || s[j] == '.' ||
                                    ((s[j] == '+' || s[j] == '-') && (s[j - 1] == 'e' || s[j - 1] == 'E'))))
                ++j;
            out.push_back({Token::Kind::Number, s.substr(i, j - i)});
            i = j;
        } else if (c == '\'' || c == '"') {
            size_t j = i + 1;
            // A backslash skips two characters, so an escaped quote does not end the literal. If
            // the text ends inside the literal, j can land past its end, which is why the length
            // below is cut with std::min.
            while (j < s.size() && s[j] != c)
                j += s[j] == '\\' ? 2 : 1;
            const std::string inner = s.substr(i + 1, std::min(j, s.size()) - i - 1);
            Token t{c == '\'' ? Token::Kind::Character : Token::Kind::String, s.substr(i, j + 1 - i)};
            if (c == '\'' && !inner.empty()) {
                // The cast gives a plain character the value of a signed char whatever the host's
                // char is: the byte 0xE9 becomes -23.
                if (inner[0] != '\\')
                    t.value = static_cast<signed char>(inner[0]);
                else if (inner.size() > 1) {
                    static const std::string escapes = "n\nt\tr\r0\0a\ab\bf\fv\v\\\\''\"\"";
                    const size_t at = escapes.find(inner[1]);
                    // An escape that begins with a digit is read as octal, so '\101' gives 65;
                    // after an x the digits are read as hexadecimal, so '\x41' gives 65 too.
                    t.value = std::isdigit(static_cast<unsigned char>(inner[1]))
                                  ? std::strtol(inner.c_str() + 1, nullptr, 8)
                              : inner[1] == 'x'         ? std::strtol(inner.c_str() + 2, nullptr, 16)
                              : at != std::string::npos ? escapes[at + 1]
                                                        : inner[1];
                }
            }
            out.push_back(t);
            i = j + 1;
        } else {
            // Operators are split into single characters: -> becomes two tokens, and -5 becomes a
            // - and the Number 5. The reader looks for one-character punctuation and would miss it
            // if operators were joined.
            out.push_back({Token::Kind::Punct, std::string(1, c)});
            ++i;
        }
    }
    return out;
}

// Storage classes and qualifiers are here because a declaration may begin with them; specifiers()
// tells them from the words that name a type. The word typedef is left out, as startsDeclaration
// and declaration test for it themselves.
const std::set<std::string> TYPE_WORDS = {"int",   "unsigned", "signed", "char",     "short",    "long",
                                          "float", "double",   "void",   "struct",   "union",    "enum",
                                          "const", "static",   "extern", "volatile", "register", "auto"};

// Good for one read: read() moves the facts out. The members hold what has been learned up to at_,
// so declarations have to be visited in source order.
class Reader {
public:
    explicit Reader(const std::string& text) : t_(tokensOf(text)) {}

    CSourceFacts read() {
        // Ends because declaration() returns an index beyond the one it was given, even for tokens
        // it cannot place.
        while (at_ < t_.size())
            topLevel();
        return std::move(facts_);
    }

private:
    // An index past the end gives false, so callers may look ahead without checking the range
    // first.
    bool is(size_t at, const char* text) const { return at < t_.size() && t_[at].text == text; }
    bool startsDeclaration(size_t at) const {
        // The answer depends on what was read before: `len * x;` starts a declaration once len is
        // a typedef name, and is an expression otherwise.
        return at < t_.size() && t_[at].kind == Token::Kind::Name &&
               (TYPE_WORDS.count(t_[at].text) || typedefNames_.count(t_[at].text) ||
                t_[at].text == "typedef");
    }
    // The index after the bracket that closes the one at `at`.
    size_t skipGroup(size_t at) const {
        const std::string open = t_[at].text;
        const std::string close = open == "{" ? "}" : open == "(" ? ")" : "]";
        int depth = 0;
        // Counts just the bracket kind it started on, which is enough when the source is balanced.
        // An unclosed group runs to the end of the tokens.
        for (size_t i = at; i < t_.size(); ++i) {
            depth += t_[i].text == open ? 1 : t_[i].text == close ? -1 : 0;
            if (depth == 0)
                return i + 1;
        }
        return t_.size();
    }

    // Reads the enumerators of a body; returns whether one is negative.
    bool readEnumerators(size_t open, size_t end) {
        // `end` is the index after the closing brace, hence i + 1 < end. For {A, B = 5, C, D = -1}
        // the values are 0, 5, 6 and -1: each value sets `next` for the enumerator after it, and D
        // makes the result true.
        bool anyNegative = false;
        long long next = 0;
        for (size_t i = open + 1; i + 1 < end;) {
            if (t_[i].kind != Token::Kind::Name) {
                ++i;
                continue;
            }
            const std::string name = t_[i].text;
            long long value = next;
            size_t j = i + 1;
            if (is(j, "=")) {
                ++j;
                bool negative = false;
                if (is(j, "-")) {
                    negative = true;
                    ++j;
                }
                // Base 0 lets strtoll take decimal, octal and hexadecimal forms. A name is looked
                // up among the enumerators stored so far, which include earlier ones of this same
                // body, since each is stored as soon as it is read.
                if (j < end && t_[j].kind == Token::Kind::Number)
                    value = std::strtoll(t_[j].text.c_str(), nullptr, 0);
                else if (j < end && t_[j].kind == Token::Kind::Character)
                    value = t_[j].value;
                else if (j < end && facts_.enumerators.count(t_[j].text))
                    value = facts_.enumerators[t_[j].text];
                value = negative ? -value : value;
            }
            facts_.enumerators[name] = value;
            anyNegative = anyNegative || value < 0;
            next = value + 1;
            while (j < end && !is(j, ","))
                ++j;
            i = j + 1;
        }
        return anyNegative;
    }

    // Specifier words from `at` (type words, typedef names, struct/union/enum with their tag and body);
    // returns the index of the first declarator token. `scalarWords` gets the words that name the type,
    // `aggregate` is set for a structure or union.
    size_t specifiers(size_t at, std::string& words, bool& aggregate, bool& isStatic, bool& isConst) {
        // Tells a type from a declarator of the same name. With len a typedef name, `const len x`
        // takes len as the type, as const does not set the flag, while in `long len` the flag is
        // already set and len is left for declarator().
        bool typeSeen = false;
        while (at < t_.size() && t_[at].kind == Token::Kind::Name) {
            const std::string& w = t_[at].text;
            if (w == "struct" || w == "union" || w == "enum") {
                aggregate = aggregate || w != "enum";
                // Each word is appended with a space before it, so a non-empty `words` starts with
                // a space. Callers rely on this: they drop it with substr(1) and compare with "
                // void".
                words += " " + w;
                ++at;
                std::string tag;
                if (at < t_.size() && t_[at].kind == Token::Kind::Name)
                    tag = t_[at++].text;
                else
                    // Each unnamed enumeration is a type of its own.
                    tag = "(anonymous-" + std::to_string(++anonymousTypes_) + ")";
                words += " " + tag;
                // The members of a structure or union are stepped over unread; an enumeration's
                // body is read for its values and its sign.
                if (is(at, "{")) {
                    const size_t end = skipGroup(at);
                    // gcc stores an object of an enumeration as an unsigned int unless an enumerator is
                    // negative: the type is known by "enum <tag>" as a typedef name is known by its name.
                    if (w == "enum")
                        facts_.typedefs["enum " + tag] = readEnumerators(at, end) ? "int" : "unsigned int";
                    at = end;
                }
                typeSeen = true;
            } else if (TYPE_WORDS.count(w)) {
                isStatic = isStatic || w == "static";
                isConst = isConst || w == "const";
                // Storage classes stay out of the type's text, while const and volatile go in
                // although they do not count as having seen a type.
                if (w != "static" && w != "extern" && w != "register" && w != "auto")
                    words += " " + w;
                typeSeen = typeSeen || (w != "const" && w != "volatile" && w != "static" && w != "extern" &&
                                        w != "register" && w != "auto");
                ++at;
            } else if (typedefNames_.count(w) && !typeSeen) {
                words += " " + w;
                typeSeen = true;
                ++at;
            } else {
                break;
            }
        }
        return at;
    }

    // What one declarator adds to the shared specifiers: in `int *p, a[3];` both have the words "
    // int", p has one pointer and a has one dimension.
    struct Declarator {
        std::string name;
        int pointers = 0;
        bool array = false;
        int dimensions = 0;
        bool function = false;
        bool other = false;    // a parenthesised declarator: a function pointer
        size_t parameters = 0; // the '(' of a function's parameter list
        size_t end = 0;        // the ',' ';' '{' or ')' after it (its initialiser skipped)
    };

    // Reads one declarator and its initialiser without going beyond `limit`, which is the closing
    // parenthesis for a parameter and the end of the tokens for a declaration. `*const *p` counts
    // two pointers.
    Declarator declarator(size_t at, size_t limit) {
        Declarator d;
        while (at < limit && (is(at, "*") || is(at, "const") || is(at, "volatile"))) {
            d.pointers += is(at, "*");
            ++at;
        }
        if (is(at, "(")) {
            d.other = true;
            const size_t close = skipGroup(at);
            // The name is the first one in the parentheses that is not a type word: handler in
            // `(*handler)(int)`. The parameter list after it then does not make this a function,
            // because `other` is set.
            for (size_t i = at; i < close; ++i)
                if (t_[i].kind == Token::Kind::Name && !TYPE_WORDS.count(t_[i].text))
                    d.name = d.name.empty() ? t_[i].text : d.name;
            at = close;
        } else if (at < limit && t_[at].kind == Token::Kind::Name) {
            d.name = t_[at++].text;
        }
        while (at < limit) {
            if (is(at, "[")) {
                d.array = true;
                ++d.dimensions;
                at = skipGroup(at);
            } else if (is(at, "(")) {
                d.function = !d.other;
                d.parameters = at;
                at = skipGroup(at);
            } else {
                break;
            }
        }
        if (is(at, "=")) {
            // Whole bracket groups are jumped so that commas inside them do not end the
            // initialiser: in `int a[3] = {1, 2, 3}, b;` the end is the comma before b.
            for (++at; at < limit && !is(at, ",") && !is(at, ";");)
                at = is(at, "{") || is(at, "(") || is(at, "[") ? skipGroup(at) : at + 1;
        }
        d.end = at;
        return d;
    }

    CVariable variable(const std::string& words, bool aggregate, bool isStatic, bool isConst,
                       const Declarator& d) {
        CVariable v;
        v.name = d.name;
        v.isStatic = isStatic;
        v.isConst = isConst;
        // No words at all means C's implicit int. The text grows in a fixed order, so `unsigned
        // char *names[4]` becomes "unsigned char * []".
        v.typeText = words.empty() ? "int" : words.substr(1);
        if (d.pointers)
            v.typeText += " " + std::string(static_cast<size_t>(d.pointers), '*');
        if (d.array)
            v.typeText += " []";
        if (d.other)
            v.typeText += " (*)()";
        // `type` is set for a plain scalar and `elementType` for a one-dimensional array of
        // scalars. Pointers, structures, function pointers and `int m[2][3]` get neither and are
        // described by typeText alone.
        if (!aggregate && !d.pointers && !d.array && !d.other)
            v.type = scalarType(words.empty() ? "int" : words, facts_.typedefs);
        if (!aggregate && !d.pointers && d.dimensions == 1 && !d.other)
            v.elementType = scalarType(words.empty() ? "int" : words, facts_.typedefs);
        return v;
    }

    std::vector<CVariable> parameters(size_t open) {
        std::vector<CVariable> out;
        // Index of the closing parenthesis. Both () and (void) give an empty list, while `void *p`
        // goes on to the loop because more tokens follow void.
        const size_t close = skipGroup(open) - 1;
        size_t at = open + 1;
        if (at + 1 == close + 1 || (is(at, "void") && at + 1 == close))
            return out;
        while (at < close) {
            std::string words;
            bool aggregate = false, isStatic = false, isConst = false;
            at = specifiers(at, words, aggregate, isStatic, isConst);
            const Declarator d = declarator(at, close);
            // An unnamed parameter is kept with an empty name, so the positions of the others
            // still match the argument order.
            out.push_back(variable(words, aggregate, isStatic, isConst, d));
            at = d.end;
            while (at < close && !is(at, ","))
                ++at;
            ++at;
        }
        return out;
    }

    // A declaration from `at` up to its ';': typedefs, variables (into `into`) and prototypes. A function
    // definition's body is read when `function` is given and the declarator is followed by '{'.
    size_t declaration(size_t at, std::map<std::string, CVariable>& into, bool topLevel) {
        const bool isTypedef = is(at, "typedef");
        if (isTypedef)
            ++at;
        std::string words;
        bool aggregate = false, isStatic = false, isConst = false;
        at = specifiers(at, words, aggregate, isStatic, isConst);
        // Each round reads one declarator of a comma-separated list. A bare `struct S {...};` has
        // none, so the loop does not run and its effect is what specifiers() stored.
        while (at < t_.size() && !is(at, ";")) {
            const Declarator d = declarator(at, t_.size());
            if (d.name.empty() && d.end == at) { // something this reader does not know: skip the statement
                while (at < t_.size() && !is(at, ";") && !is(at, "{"))
                    ++at;
                if (is(at, "{"))
                    at = skipGroup(at) - 1;
                break;
            }
            at = d.end;
            if (isTypedef) {
                // Scalar typedefs alone get a meaning in facts_.typedefs. The name of a structure,
                // pointer, array or function type goes just into typedefNames_, which is enough
                // for later declarations that use it to be recognised.
                if (!aggregate && !d.pointers && !d.array && !d.other && !d.function &&
                    scalarType(words, facts_.typedefs))
                    facts_.typedefs[d.name] = words;
                typedefNames_.insert(d.name);
            } else if (d.function) {
                // A function declarator without a body is a prototype and records nothing, so the
                // functions found are definitions. Inside a body topLevel is false and no
                // definition is looked for.
                if (topLevel && is(at, "{")) {
                    CFunction f;
                    f.name = d.name;
                    f.returnText = words.empty() ? "int" : words.substr(1);
                    f.returnsVoid = words == " void" && !d.pointers;
                    if (!d.pointers && !aggregate)
                        f.returnType = scalarType(words.empty() ? "int" : words, facts_.typedefs);
                    if (d.pointers)
                        f.returnText += " *";
                    f.parameters = parameters(d.parameters);
                    const size_t end = skipGroup(at);
                    body(at, end, f);
                    facts_.functions.push_back(std::move(f));
                    // Returns at once because no ';' follows a function's closing brace; the
                    // search for one below would swallow the next declaration.
                    return end;
                }
            } else if (!d.name.empty() && !into.count(d.name)) {
                // The first declaration of a name is kept. Locals of all blocks of a function
                // share one map, so a second variable of the same name in an inner block is not
                // recorded.
                into[d.name] = variable(words, aggregate, isStatic, isConst, d);
            }
            if (is(at, ","))
                ++at;
            else
                break;
        }
        while (at < t_.size() && !is(at, ";"))
            ++at;
        return at + 1;
    }

    void body(size_t open, size_t end, CFunction& f) {
        // Declarations are looked for just at the start of a statement, so the type in a cast such
        // as `x = (int)y` is not taken for one. The test for ':' keeps a label that shares a
        // typedef's name from being read as a declaration.
        bool statementStart = true;
        for (size_t i = open + 1; i + 1 < end;) {
            const Token& t = t_[i];
            if (statementStart && startsDeclaration(i) && !is(i + 1, ":")) {
                const size_t stop = declaration(i, f.locals, false);
                // The declaration's tokens are noted as well, so names and numbers in initialisers
                // and array sizes count as used by the function. This comes after declaration(),
                // so that enumerators declared there already have their values.
                for (size_t k = i; k < stop; ++k)
                    note(t_[k], f);
                i = stop;
                continue;
            }
            note(t, f);
            statementStart = t.text == ";" || t.text == "{" || t.text == "}";
            ++i;
        }
    }

    // Collects the names and constant values a function mentions. An enumerator counts as both:
    // its name goes into the identifiers and its value into the constants. Strings add nothing.
    void note(const Token& t, CFunction& f) const {
        if (t.kind == Token::Kind::Name) {
            f.identifiers.insert(t.text);
            if (auto e = facts_.enumerators.find(t.text); e != facts_.enumerators.end())
                f.constants.insert(e->second);
        } else if (t.kind == Token::Kind::Character) {
            f.constants.insert(t.value);
        } else if (t.kind == Token::Kind::Number) {
            const long double v = std::strtold(t.text.c_str(), nullptr);
            // The 0x test is needed because e is also a hexadecimal digit: 0x1e is the integer 30,
            // while 1e3 is floating and gives 1000. A fraction is dropped, so 2.75 is stored as 2.
            // Suffixes such as UL end the conversion without changing the value.
            const bool integral = t.text.find_first_of(".eE") == std::string::npos ||
                                  t.text.compare(0, 2, "0x") == 0 || t.text.compare(0, 2, "0X") == 0;
            f.constants.insert(integral ? std::strtoll(t.text.c_str(), nullptr, 0)
                                        : static_cast<long long>(v));
        }
    }

    void topLevel() {
        if (is(at_, ";")) {
            ++at_;
            return;
        }
        at_ = declaration(at_, facts_.globals, true);
    }

    std::vector<Token> t_;
    size_t at_ = 0;
    // Every typedef name read so far, scalar or not. There are no scopes: a typedef inside a
    // function stays known for the rest of the text.
    std::set<std::string> typedefNames_;
    // Numbers the made-up tags of unnamed types; their parentheses keep them from matching a tag
    // written in the source.
    int anonymousTypes_ = 0;
    CSourceFacts facts_;
};

} // namespace

// The pointer leads into `functions`, so it is good as long as this object and that list are
// unchanged. A name that is merely declared by a prototype gives null.
const CFunction* CSourceFacts::function(const std::string& name) const {
    for (const CFunction& f : functions)
        if (f.name == name)
            return &f;
    return nullptr;
}

CSourceFacts readCSourceFacts(const std::string& text) {
    // A new Reader for each text, so no typedef or enumerator carries over from one source to the
    // next.
    return Reader(text).read();
}
