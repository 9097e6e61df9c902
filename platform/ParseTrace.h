// The trace of a parser built by bison, in the format the analyser and the converter both write:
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
// a buffer of its own, so that the trace stays on and never dominates a run's time.
//
// Written to a stream, the trace holds its text back in a buffer of its own and hands it to the stream in
// large pieces, straight to the file: handing it over at every token and reduction copied it through the
// stream's buffer at a call each. Whatever else writes to the stream while a parse runs hands the trace
// on first (HandOnBefore), so the messages keep their places in it. Those texts are kept
// with spare bytes after each and copied in whole chunks of a fixed size into room kept spare after the
// trace's end: a line of the trace costs a few vector moves, never a call of memcpy that sizes its copy.
//
// A trace kept in memory (the converter keeps one per diagram file) is written straight into its Text, with
// no copy in between and nothing to hand on at each token and reduction.
//
// The state stack is kept here as the text the trace prints of it, one " N" per state, grown when a state
// is entered and cut back when a reduction or error recovery pops states, so that writing the stack costs
// one copy of its text; bison's own walk of its stack is not taken.
#pragma once

#include "FileRoomAhead.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <streambuf>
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

// A trace's text in memory. The trace writes into it in place; it grows by doubling and never fills its new
// room first, and clearing it keeps its room for the next parse. Its size is whole once the trace has
// finished (or has handed its text on before an action or a token).
class Text {
public:
    std::string_view view() const { return {data_.get(), size_}; }
    const char* data() const { return data_.get(); }
    size_t size() const { return size_; }
    size_t capacity() const { return capacity_; }
    void clear() { size_ = 0; }

private:
    friend class Trace;
    // Room for at least `wanted` bytes, keeping the first `kept`.
    void reserve(size_t wanted, size_t kept);

    std::unique_ptr<char[]> data_;
    size_t size_ = 0;
    size_t capacity_ = 0;
};

class Trace {
public:
    // Writes to the stream, which must outlive the trace.
    Trace(const Grammar& grammar, std::FILE* stream);
    // Appends to the text, which must outlive the trace or the next restart; the text is whole after finish.
    Trace(const Grammar& grammar, Text& text);
    // Writes what is still held back to the stream (a text is whole only after finish).
    ~Trace();
    // Hands what the trace holds back to its stream, before anything else is written there (nothing to
    // do for a trace kept in a text).
    void handOn();
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    // Whether standard error is the null device, where a trace would be written for nothing.
    static bool discardedOnStandardError();

    // Starts the trace of another parse, appended to `text`: the texts prepared for the grammar are kept,
    // what the last parse left on the stack is not. Call finish first.
    void restart(Text& text);
    // Hands on what is held back, at the end of a parse.
    void finish() {
        flush();
        handOn();
    }

    // Whether the parser's next trace step is to be taken. The step after entering a state and after a
    // pop of error recovery is bison's walk of its stack, which the trace does not need. Asked by the
    // parser's trace switch before every step.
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
    void entering(int state) {
        skipStack_ = true;
        if (static_cast<unsigned>(state) >= stateCount_) [[unlikely]]
            return enteringUnknown(state);
        const StateTexts& texts = states_[state];
        pushStart();
        std::memcpy(stackLine_.get() + stackEnd_, texts.number, stackSlot);
        stackEnd_ += texts.numberLength;
        putSlot(texts.entering, texts.enteringLength);
        enteringEnd_ = used_;
        enteredState_ = state;
    }
    void stackGrown(long size);
    void reading() {
        put(readingText_);
        flush();
    }
    void endOfInput();
    // After a reduction the stack is written as the reduction left it, before the state its left-hand side
    // goes to is entered. The titles are bison's own, told apart by their first letters.
    void symbolTitle(const char* title) {
        shifting_ = false;
        learning_ = nullptr;
        switch (title[0]) {
        case '-': // "-> $$ ="
            putStack();
            break;
        case 'N': // "Next token is"
            nextToken();
            break;
        case 'S': // "Shifting"
            shifting_ = true;
            break;
        default:
            otherTitle(title);
            break;
        }
    }
    void symbol(const char* name) {
        if (shifting_)
            nameShifted(name);
        else if (learning_) [[unlikely]]
            learnSymbol(name);
    }
    // The same reports for a parser that tells the title where it writes it (symbolReport): the stack
    // after a reduction, the lookahead read and a token shifted, with no symbol's name looked up.
    void reducedStack() {
        shifting_ = false;
        learning_ = nullptr;
        putStack();
    }
    void lookaheadNamed() {
        shifting_ = false;
        learning_ = nullptr;
        nextToken();
    }
    void shifted(bool errorToken) {
        learning_ = nullptr;
        shiftToken(errorToken);
    }
    // The reduction by `rule`, written whole when the rule's line is known; false, with nothing written,
    // while the parser's report of the reduction (reducing, then the symbols) is still needed to learn it.
    // A parser that asks this first skips its walk of the rule's symbols, which the trace then ignores.
    bool reducedKnown(int rule) {
        if (static_cast<unsigned>(rule) >= ruleCount_ || !rules_[rule].known) [[unlikely]]
            return false;
        reducing(rule);
        return true;
    }
    void reducing(int rule) {
        shifting_ = false;
        learning_ = nullptr;
        shiftWritten_ = noShiftWritten;
        if (static_cast<unsigned>(rule) >= ruleCount_) [[unlikely]]
            return reducingUnknown(rule);
        RuleText& text = rules_[rule];
        popStates(text.length);
        if (!text.known) [[unlikely]]
            return learn(text);
        put(text.text);
        flush();
    }

private:
    // Texts are copied this many bytes at a time: every prepared text has at least this many bytes after
    // its end (others' or padding), and the room the trace writes into keeps as many spare after the trace.
    static constexpr size_t chunk = 64;
    // A prepared text: where it is among the texts and its size.
    struct Piece {
        uint32_t at = 0;
        uint32_t size = 0;
    };
    // Keeps a text made of `parts` among the prepared ones.
    Piece prepared(std::initializer_list<std::string_view> parts);

    struct RuleText {
        std::string head; // "Reducing via rule N (line L), "
        std::string tail; // " -> lhs\n"
        Piece text;       // the whole line, once its symbols are known
        int length;
        bool known;
    };

    struct TokenTexts {
        Piece next;         // "Next token is C (name)\n"
        Piece shifting;     // "Shifting token C (name), "
        Piece discarding;   // "Discarding token C (name).\n"
        Piece nextShifting; // the first two in one
    };
    TokenTexts textsOf(int code, std::string_view name);

    // A short text in a slot of fixed size, so that it is copied whole in one move.
    static constexpr size_t slotSize = 32;
    // A state's " N" on the stack line takes at most this many bytes, the number of a state the tables do
    // not hold included, and is copied in one move of this size.
    static constexpr size_t stackSlot = 16;
    // What entering a state writes, in one line of the processor's cache: its line of the trace and its
    // text on the stack line.
    struct alignas(64) StateTexts {
        char entering[slotSize]; // "Entering state N\n"
        char number[stackSlot];  // " N"
        uint8_t enteringLength;
        uint8_t numberLength;
    };

    // Written to a stream, the trace gathers its text in a buffer of its own and hands it on when the
    // buffer is full, at the end of the parse, or when something else is about to write to the stream.
    // Written to a text, it writes into the text's own room and, before the parser reads a token or runs
    // an action, sets the text's size.
    void put(std::string_view text) {
        if (used_ + text.size() > room_) [[unlikely]]
            return putLong(text);
        std::memcpy(out_ + used_, text.data(), text.size());
        used_ += text.size();
    }
    void put(Piece piece) { putChunks(texts_.data() + piece.at, piece.size); }
    // Copies `size` bytes that have a chunk of readable bytes after them.
    void putChunks(const char* from, size_t size) {
        if (used_ + size + chunk > room_) [[unlikely]]
            return putLong(std::string_view(from, size));
        // Fixed-size moves: the one or two chunks of a line cost less than sizing one copy.
        char* to = out_ + used_;
        std::memcpy(to, from, chunk);
        for (size_t at = chunk; at < size; at += chunk) [[unlikely]]
            std::memcpy(to + at, from + at, chunk);
        used_ += size;
    }
    void putSlot(const char (&slot)[slotSize], size_t length) {
        if (used_ + slotSize > room_) [[unlikely]]
            makeRoom(slotSize);
        std::memcpy(out_ + used_, slot, slotSize);
        used_ += length;
    }
    void putLong(std::string_view text);
    // Room for `bytes` more: the gathered text handed to the stream, or the text grown.
    void makeRoom(size_t bytes);
    // Before the parser reads a token or runs an action.
    void flush() {
        if (text_)
            text_->size_ = used_;
        enteredState_ = -1;
    }
    // Writes into the text from its end.
    void writeInto(Text& text);
    void putNumber(long value);
    const TokenTexts& lookaheadTexts() {
        if (static_cast<unsigned>(lookahead_) < tokenCount_) [[likely]]
            return tokens_[lookahead_];
        return unknownLookaheadTexts();
    }
    const TokenTexts& unknownLookaheadTexts();

    // Makes room for one more state on the stack, in the stack line and among the starts alike: one check.
    void pushStart() {
        if (depth_ == stackCapacity_) [[unlikely]]
            growStack();
        stackStarts_[depth_++] = stackEnd_;
    }
    void growStack();
    void popStates(size_t count) {
        if (count == 0 || depth_ == 0)
            return;
        depth_ = count < depth_ ? depth_ - count : 0;
        stackEnd_ = stackStarts_[depth_];
    }
    // The stack line, "state stack now 0 3 12\n", after a reduction; after a pop of error recovery it
    // starts with "Error: ".
    void putStack() {
        stackLine_[stackEnd_] = '\n';
        putChunks(stackLine_.get(), stackEnd_ + 1);
    }
    void otherTitle(const char* title);
    void enteringUnknown(int state);
    void reducingUnknown(int rule);
    void learn(RuleText& text);
    // A token read is most often shifted at once: its shift's text is written with the text that names
    // it, after the trace's end, and taken in when the shift follows before anything else is written.
    void nextToken() {
        const TokenTexts& texts = lookaheadTexts();
        put(texts.nextShifting);
        used_ -= texts.shifting.size;
        shiftWritten_ = used_;
    }
    // Names come from the parser's one table of symbol names, so the pointer tells the error token.
    void nameShifted(const char* name) { shiftToken(name == errorName_); }
    void shiftToken(bool errorToken) {
        shifting_ = false;
        const size_t shiftWritten = shiftWritten_;
        shiftWritten_ = noShiftWritten;
        if (errorToken) [[unlikely]]
            return errorShifted();
        const TokenTexts& texts = lookaheadTexts();
        if (used_ == shiftWritten) [[likely]]
            used_ += texts.shifting.size;
        else
            put(texts.shifting);
    }
    void errorShifted();
    void learnSymbol(const char* name);

    void prepare(const Grammar& grammar);
    void write(std::string_view text);

    // Where the trace goes: the text when there is one, else the stream through the gathered buffer.
    std::FILE* stream_ = nullptr;
    Text* text_ = nullptr;
    // Small enough to stay in the processor's own cache while the parse fills it: the kernel's copy of
    // the text into the file then costs a quarter of what it did from a buffer of a megabyte, which the
    // parse had pushed out to memory by the time it was full. Still a few thousand lines a write call.
    // Writes of a megabyte cost the system less for a trace of 148 MB (0.04 s against 0.06 s) but twice as
    // much for one of 444 MB (0.34-0.41 s against 0.16-0.20 s), measured in turn on one machine.
    static constexpr size_t gatheredSize = 1 << 17;
    // When the buffer is full the trace writes what ends at the last boundary of a block of this size in the
    // file and keeps the rest: a write that ends inside a block costs the kernel more than one that ends at
    // its boundary (148 MB written 131,000 bytes at a time took 0.07-0.08 s of system time, 128 KiB at a
    // time 0.05 s). The buffer has spare room beyond a block for what is kept.
    static constexpr size_t fileBlock = gatheredSize;
    static constexpr size_t gatheredSpare = 1 << 13;
    void handOnWholeBlocks(size_t bytes);
    // After text is handed on: what was written ahead of the parse is no longer taken back.
    void keepHandedOn();
    std::unique_ptr<char[]> gathered_;
    // The file's blocks reserved ahead of the pieces written straight to it; given back when the trace goes.
    FileRoomAhead fileRoom_;
    // Where the trace writes (the gathered buffer or the text's room), the bytes there and the room.
    char* out_ = nullptr;
    size_t used_ = 0;
    size_t room_ = 0;
    const char* errorName_ = nullptr;
    unsigned stateCount_ = 0;
    // The prepared texts, one after the other, and a chunk of padding after the last.
    std::vector<char> texts_;
    size_t textsEnd_ = 0;
    Piece readingText_;                    // "Reading a token: "
    std::vector<StateTexts> states_;       // by state
    std::vector<TokenTexts> tokens_;       // by token code
    std::vector<RuleText> rules_;          // by the number bison's pieces give a rule
    // The sizes of the two tables, checked at every step: kept, not computed from the vectors each time.
    unsigned tokenCount_ = 0;
    unsigned ruleCount_ = 0;
    TokenTexts unknownLookahead_;
    int unknownCode_ = -1; // the code unknownLookahead_ names

    int lookahead_ = 0;
    bool shifting_ = false;    // the symbol named next is the one shifted
    bool skipStack_ = false;   // the parser's next step is its walk of the stack
    // Where the trace ended when the text of the lookahead's shift was written after it; a shift is written
    // at most once, so any other step forgets it.
    static constexpr size_t noShiftWritten = SIZE_MAX;
    size_t shiftWritten_ = noShiftWritten;
    RuleText* learning_ = nullptr; // the rule whose symbols the pieces are naming
    std::vector<std::string> learnt_;
    // The state entered last and where its line ends in the gathered text, until the text is handed on: a
    // stack grown by the push that entered it is reported before that line.
    int enteredState_ = -1;
    size_t enteringEnd_ = 0;

    // The stack line: its title, then " N" of each state on the stack, copied whole from a slot of its
    // own, with a chunk of spare bytes after its line feed. A pop only moves the end back to where the
    // popped state's text began. Both arrays are sized for stackCapacity_ states, so that a push checks
    // the depth alone.
    static constexpr size_t stackTitle = sizeof "state stack now" - 1;
    std::unique_ptr<char[]> stackLine_;
    size_t stackEnd_ = stackTitle;
    std::unique_ptr<size_t[]> stackStarts_; // where each state's text begins
    size_t stackCapacity_ = 0;
    size_t depth_ = 0;
};

// Of `size` bytes written at `offset` of a file, how many reach the last boundary of a block of `block`
// bytes that they reach; none when they reach no boundary.
inline size_t bytesToBlockBoundary(uint64_t offset, size_t size, size_t block) {
    const uint64_t end = offset + size;
    const uint64_t boundary = end - end % block;
    return boundary > offset ? static_cast<size_t>(boundary - offset) : 0;
}

// While it lives, whatever is written through `stream` (standard error's std::cerr) first hands on what the
// trace holds back: a message written while a parse runs keeps its place in the trace.
class HandOnBefore : public std::streambuf {
public:
    HandOnBefore(Trace& trace, std::ostream& stream);
    // Gives the stream its own buffer back.
    ~HandOnBefore() override;
    HandOnBefore(const HandOnBefore&) = delete;
    HandOnBefore& operator=(const HandOnBefore&) = delete;

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override;

private:
    Trace& trace_;
    std::ostream& stream_;
    std::streambuf* const next_; // the stream's own buffer
};

// Dispatches one piece of bison's trace, by its format text, to the trace.
template <Format F, class... Arguments> void piece(Trace& trace, Arguments... arguments) {
    if constexpr (F.is("Starting parse\n")) {
        trace.starting();
    } else if constexpr (F.is("Entering state %d\n")) {
        trace.entering(arguments...);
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
    } else if constexpr (F.is("Reducing stack by rule %d (line %d):\n")) {
        [&trace](int rule, int) { trace.reducing(rule); }(arguments...);
    } else if constexpr (F.is(")") || F.is("\n") || F.is("   $%d = ")) {
        // Parts of lines the trace writes whole.
    } else if constexpr (F.is("Stack now") || F.is(" %d")) {
        // Bison's walk of its stack, still taken after an action's YYERROR and at the end of a parse,
        // where the trace writes no stack.
    } else {
        static_assert(F.known(), "a piece of the parser's trace that the trace does not know");
    }
}

// Dispatches bison's report of a symbol (its YY_SYMBOL_PRINT) by the title the parser gives it where the
// title is a text of its own: the symbol is only told to be the error token or not.
template <Format Title> void symbolReport(Trace& trace, bool errorToken) {
    if constexpr (Title.is("-> $$ =")) {
        trace.reducedStack();
    } else if constexpr (Title.is("Next token is")) {
        trace.lookaheadNamed();
    } else if constexpr (Title.is("Shifting")) {
        trace.shifted(errorToken);
    } else {
        static_assert(Title.known(), "a symbol's report that the trace does not know");
    }
}

} // namespace ParseTrace
