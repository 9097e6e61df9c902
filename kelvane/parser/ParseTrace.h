// The parser's trace on standard error, in the front end's own format:
//
//     Starting parse
//     Entering state 0
//     Reading a token: Next token is 260 (INT)
//     Shifting token 260 (INT), Entering state 12
//     Reducing via rule 194 (line 695), INT  -> type_element
//     state stack now 0 5
//     Entering state 40
//
// Bison's own trace is written in pieces through YYFPRINTF, in another format and order. Each piece names
// itself by its format text, which the grammar hands to `piece` as a template argument, so the dispatch
// costs nothing when the parser runs. The trace turns the pieces into its own lines, writing text prepared
// once per state, token and rule (the rule's symbols are learnt the first time it is reduced) through
// the stream's buffer, so that the trace stays on and never dominates a run's time.
#pragma once

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace ParseTrace {

// What the trace needs to know of the grammar, read from the parser's tables.
struct Grammar {
    struct Rule {
        int number;      // the number the trace gives the rule
        int line;        // the rule's line in the grammar definition
        int length;      // symbols on its right-hand side
        std::string lhs; // name of its left-hand side
    };
    int states = 0;
    std::vector<std::string> tokenNames; // by token code, from 0 (the end of input)
    std::vector<Rule> rules;             // by the number bison's pieces give a rule (0 for its start rule)
    const char* errorName = "error";     // the error token's name, the very pointer the pieces give
};

// A format text as a template argument.
template <size_t N> struct Format {
    consteval Format(const char (&text)[N]) {
        for (size_t i = 0; i < N; ++i)
            chars[i] = text[i];
    }
    template <size_t M> consteval bool is(const char (&text)[M]) const {
        if (M != N)
            return false;
        for (size_t i = 0; i < N; ++i)
            if (chars[i] != text[i])
                return false;
        return true;
    }
    consteval bool known() const { return false; }
    char chars[N];
};

class Trace {
public:
    // Writes to the stream, which must outlive the trace.
    Trace(const Grammar& grammar, std::FILE* stream);
    // Writes what is still held back.
    ~Trace();
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    // Whether standard error is the null device, where a trace would be written for nothing.
    static bool discardedOnStandardError();

    // Whether the parser's next trace step is to be taken: the stack bison prints right after entering a
    // state is written only after a reduction or a pop of error recovery, so otherwise the parser need
    // not even walk it. Asked by the parser's trace switch before every step.
    int nextStepWanted() {
        if (!skipStack_)
            return 1;
        skipStack_ = false;
        return 0;
    }

    // The token code the scanner just gave the parser: the lookahead the next pieces speak of.
    void tokenRead(int code) { lookahead_ = code; }
    // A line of the grammar's actions ("at bra\n"), in order with the trace.
    void note(std::string_view text);

    // The pieces of bison's trace.
    void starting();
    void entering(int state);
    // The stack bison prints after every state is written only after a reduction and after each pop of
    // error recovery; otherwise its states are passed over at the cost of a test each.
    void stackBegins();
    void stackState(int state) {
        if (mode_ != Mode::Stack)
            return;
        if (lineEnd_ + stateTextSize > line_.size())
            line_.resize(line_.size() * 2);
        lastState_ = lineEnd_;
        std::memcpy(line_.data() + lineEnd_, stateTexts_.data() + state * stateTextSize, stateTextSize);
        lineEnd_ += stateLengths_[state];
    }
    void lineEnds() {
        if (mode_ == Mode::SkippedStack)
            mode_ = Mode::Other;
        else if (mode_ == Mode::Stack)
            finishStack();
    }
    void stackGrown(long size);
    void reading();
    void endOfInput();
    void symbolTitle(std::string_view title);
    void symbol(const char* name) {
        if (mode_ == Mode::Shift || learning_)
            nameSymbol(name);
    }
    void reducing(int rule);

private:
    enum class Mode { Other, Stack, SkippedStack, Shift, Reduce };
    struct RuleText {
        std::string head; // "Reducing via rule N (line L), "
        std::string tail; // " -> lhs\n"
        std::string text; // the whole line, once its symbols are known
        int length;
        bool known;
    };

    struct TokenTexts {
        std::string next;       // "Next token is C (name)\n"
        std::string shifting;   // "Shifting token C (name), "
        std::string discarding; // "Discarding token C (name).\n"
    };
    static TokenTexts textsOf(int code, const std::string& name);

    // The trace gathers its text here and hands it to the stream before the parser reads a token or runs
    // an action, the only places where anything else may write to the stream, so everything keeps its
    // order at a stream call per token and per reduction rather than per line.
    void put(std::string_view text) {
        if (used_ + text.size() > sizeof gathered_)
            flush();
        if (text.size() > sizeof gathered_) {
            fwrite_unlocked(text.data(), 1, text.size(), stream_);
            return;
        }
        std::memcpy(gathered_ + used_, text.data(), text.size());
        used_ += text.size();
    }
    void flush();
    void putNumber(long value);
    const TokenTexts& lookaheadTexts();
    void flushEntering();
    void finishStack();
    void nameSymbol(const char* name);

    std::FILE* stream_;
    char gathered_[1 << 14];
    size_t used_ = 0;
    const char* errorName_;
    std::vector<std::string> entering_;    // by state: "Entering state N\n"
    std::vector<TokenTexts> tokens_;       // by token code
    std::vector<RuleText> rules_;          // by the number bison's pieces give a rule
    TokenTexts outOfRange_;

    Mode mode_ = Mode::Other;
    int lookahead_ = 0;
    int pendingState_ = -1;    // entered, its line held back until the stack line that follows is written
    bool afterReduction_ = false;
    bool afterErrorPop_ = false;
    bool skipStack_ = false;   // the stack print after the state just entered is not wanted
    RuleText* learning_ = nullptr; // the rule whose symbols the pieces are naming
    std::vector<std::string> learnt_;

    // The stack line being written: " N" of each state is copied whole from a slot of its own.
    static constexpr size_t stateTextSize = 8;
    std::string stateTexts_;           // by state, " N" padded to stateTextSize
    std::vector<unsigned char> stateLengths_;
    std::vector<char> line_ = std::vector<char>(256);
    size_t lineEnd_ = 0;
    size_t lastState_ = 0;             // where the text of the last state given begins
};

// Dispatches one piece of bison's trace, by its format text, to the trace.
template <Format F, class... Arguments> void piece(Trace& trace, Arguments... arguments) {
    if constexpr (F.is("Starting parse\n")) {
        trace.starting();
    } else if constexpr (F.is("Entering state %d\n")) {
        trace.entering(arguments...);
    } else if constexpr (F.is("Stack now")) {
        trace.stackBegins();
    } else if constexpr (F.is(" %d")) {
        trace.stackState(arguments...);
    } else if constexpr (F.is("\n")) {
        trace.lineEnds();
    } else if constexpr (F.is("Stack size increased to %ld\n")) {
        trace.stackGrown(arguments...);
    } else if constexpr (F.is("Reading a token\n")) {
        trace.reading();
    } else if constexpr (F.is("Now at end of input.\n")) {
        trace.endOfInput();
    } else if constexpr (F.is("%s ")) {
        trace.symbolTitle(arguments...);
    } else if constexpr (F.is("%s %s (")) {
        [&trace](const char*, const char* name) { trace.symbol(name); }(arguments...);
    } else if constexpr (F.is(")") || F.is("   $%d = ")) {
        // Parts of lines the trace writes whole.
    } else if constexpr (F.is("Reducing stack by rule %d (line %d):\n")) {
        [&trace](int rule, int) { trace.reducing(rule); }(arguments...);
    } else {
        static_assert(F.known(), "a piece of the parser's trace that the trace does not know");
    }
}

} // namespace ParseTrace
