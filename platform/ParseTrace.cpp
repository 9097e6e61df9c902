#include "ParseTrace.h"

#include "FileProbe.h"
#include "TextFile.h"

#include <algorithm>
#include <charconv>
#include <iterator>

#include <unistd.h>

namespace ParseTrace {

namespace {

// Writes the decimal digits of `value` from `to`, before `end`, and returns where they end.
char* writeNumber(char* to, char* end, long value) {
    return std::to_chars(to, end, value).ptr;
}

} // namespace

// A token's line when it is read is followed by its text when it is shifted, so that both together are
// one piece too. The texts are made straight among the prepared ones: a parse of a few lines pays for
// preparing every token's, state's and rule's text, which temporary strings made cost more than the parse.
Trace::TokenTexts Trace::textsOf(int code, std::string_view name) {
    char digits[24];
    const std::string_view number(digits, static_cast<size_t>(writeNumber(digits, std::end(digits), code) - digits));
    const Piece next = prepared({"Next token is ", number, " (", name, ")\n"});
    const Piece shifting = prepared({"Shifting token ", number, " (", name, "), "});
    const Piece discarding = prepared({"Discarding token ", number, " (", name, ").\n"});
    return {next, shifting, discarding, {next.at, next.size + shifting.size}};
}

Trace::Piece Trace::prepared(std::initializer_list<std::string_view> parts) {
    size_t size = 0;
    for (std::string_view part : parts)
        size += part.size();
    Piece piece{static_cast<uint32_t>(textsEnd_), static_cast<uint32_t>(size)};
    if (texts_.size() < textsEnd_ + size + chunk)
        texts_.resize(std::max(textsEnd_ + size + chunk, 2 * texts_.size()));
    char* to = texts_.data() + textsEnd_;
    for (std::string_view part : parts)
        to += part.copy(to, part.size());
    textsEnd_ += size;
    return piece;
}

void Text::reserve(size_t wanted, size_t kept) {
    if (wanted <= capacity_)
        return;
    const size_t capacity = std::max({wanted, 2 * capacity_, size_t{1} << 16});
    std::unique_ptr<char[]> data(new char[capacity]);
    if (kept > 0)
        std::memcpy(data.get(), data_.get(), kept);
    data_ = std::move(data);
    capacity_ = capacity;
}

Trace::Trace(const Grammar& grammar, std::FILE* stream)
    : stream_(stream), gathered_(new char[gatheredSize + gatheredSpare]), out_(gathered_.get()),
      room_(gatheredSize + gatheredSpare) {
    prepare(grammar);
}

Trace::Trace(const Grammar& grammar, Text& text) {
    writeInto(text);
    prepare(grammar);
}

void Trace::writeInto(Text& text) {
    // The trace always writes somewhere, even an empty piece.
    text.reserve(1, text.size_);
    text_ = &text;
    out_ = text.data_.get();
    used_ = text.size_;
    room_ = text.capacity_;
}

void Trace::prepare(const Grammar& grammar) {
    errorName_ = grammar.errorName;
    readingText_ = prepared({"Reading a token: "});
    states_.reserve(static_cast<size_t>(std::max(grammar.states, 0)));
    constexpr std::string_view entering = "Entering state ";
    for (int state = 0; state < grammar.states; ++state) {
        StateTexts texts{};
        entering.copy(texts.entering, entering.size());
        char* end = writeNumber(texts.entering + entering.size(), std::end(texts.entering) - 1, state);
        *end++ = '\n';
        texts.enteringLength = static_cast<uint8_t>(end - texts.entering);
        texts.number[0] = ' ';
        texts.numberLength = static_cast<uint8_t>(writeNumber(texts.number + 1, std::end(texts.number), state) - texts.number);
        states_.push_back(texts);
    }
    stateCount_ = static_cast<unsigned>(states_.size());
    tokens_.reserve(grammar.tokenNames.size());
    for (int code = 0; code < static_cast<int>(grammar.tokenNames.size()); ++code)
        tokens_.push_back(textsOf(code, grammar.tokenNames[code]));
    rules_.reserve(grammar.rules.size());
    for (const Grammar::Rule& rule : grammar.rules) {
        RuleText text;
        text.head = "Reducing via rule " + std::to_string(rule.number) + " (line " + std::to_string(rule.line) +
                    "), ";
        text.tail = " -> " + rule.lhs + "\n";
        text.length = rule.length;
        text.known = rule.length == 0;
        if (text.known)
            text.text = prepared({text.head, text.tail});
        rules_.push_back(std::move(text));
    }
    growStack();
    std::memcpy(stackLine_.get(), "state stack now", stackTitle);
    tokenCount_ = static_cast<unsigned>(tokens_.size());
    ruleCount_ = static_cast<unsigned>(rules_.size());
}

Trace::~Trace() {
    // A text may have gone before the trace: it is whole after finish already.
    if (!text_)
        finish();
}

bool Trace::discardedOnStandardError() {
    return FileProbe::isNullDevice(fileno(stderr));
}

void Trace::restart(Text& text) {
    enteredState_ = -1;
    writeInto(text);
    lookahead_ = 0;
    shifting_ = false;
    skipStack_ = false;
    learning_ = nullptr;
    shiftWritten_ = noShiftWritten;
    stackEnd_ = stackTitle;
    depth_ = 0;
}

// A piece at least this large goes straight to the file, after what the stream's buffer holds; a smaller
// one joins the buffer.
constexpr size_t directWriteSize = 1 << 14;

void Trace::write(std::string_view text) {
    // A stream without a file (one in memory) takes every piece itself.
    const int file = text.size() >= directWriteSize ? fileno(stream_) : -1;
    if (file >= 0) {
        std::fflush(stream_);
        fileRoom_.before(file, text.size());
        // A trace that cannot be written is lost as one written through the stream would be.
        TextFile::writeAll(file, text);
    } else if (!text.empty()) {
        fwrite_unlocked(text.data(), 1, text.size(), stream_);
    }
}

void Trace::handOn() {
    if (text_)
        return;
    write(std::string_view(out_, used_));
    used_ = 0;
    keepHandedOn();
}

void Trace::keepHandedOn() {
    // Lines handed on stay as they are: neither an entered state's line nor a token's shift written
    // ahead is taken back any more.
    enteredState_ = -1;
    shiftWritten_ = noShiftWritten;
}

void Trace::makeRoom(size_t bytes) {
    if (text_) {
        text_->reserve(used_ + bytes, used_);
        out_ = text_->data_.get();
        room_ = text_->capacity_;
    } else {
        handOnWholeBlocks(bytes);
    }
}

// What the stream still holds goes first, so the file's offset is where the gathered text starts; a stream
// whose file has no offset (a pipe, a terminal) or no file at all takes the whole text.
void Trace::handOnWholeBlocks(size_t bytes) {
    const int file = fileno(stream_);
    off_t offset = -1;
    if (file >= 0) {
        std::fflush(stream_);
        offset = ::lseek(file, 0, SEEK_CUR);
    }
    const size_t whole = offset >= 0 ? bytesToBlockBoundary(static_cast<uint64_t>(offset), used_, fileBlock) : 0;
    const size_t kept = used_ - whole;
    if (whole < directWriteSize || kept + bytes + chunk > room_)
        return handOn();
    write(std::string_view(out_, whole));
    std::memmove(out_, out_ + whole, kept);
    used_ = kept;
    keepHandedOn();
}

void Trace::putLong(std::string_view text) {
    if (!text_ && text.size() + chunk > gatheredSize) {
        handOn();
        write(text);
        return;
    }
    // With the spare chunk, so that the next lines are copied in chunks again.
    makeRoom(text.size() + chunk);
    std::memcpy(out_ + used_, text.data(), text.size());
    used_ += text.size();
}

void Trace::putNumber(long value) {
    char text[24];
    int length = std::snprintf(text, sizeof text, "%ld", value);
    put(std::string_view(text, static_cast<size_t>(length)));
}

// A code the tables do not hold (the scanner gives none) is named as the invalid token.
const Trace::TokenTexts& Trace::unknownLookaheadTexts() {
    if (unknownCode_ != lookahead_) {
        unknownLookahead_ = textsOf(lookahead_, "\"invalid token\"");
        unknownCode_ = lookahead_;
    }
    return unknownLookahead_;
}

void Trace::note(std::string_view text) {
    put(text);
    flush();
}

void Trace::starting() {
    put("Starting parse\n");
}

// The stack line holds a slot of every state the stack can hold, its line feed and a chunk to spare.
void Trace::growStack() {
    const size_t capacity = std::max<size_t>(2 * stackCapacity_, 256);
    std::unique_ptr<char[]> line(new char[stackTitle + capacity * stackSlot + 1 + chunk]);
    std::unique_ptr<size_t[]> starts(new size_t[capacity]);
    if (stackLine_) {
        std::memcpy(line.get(), stackLine_.get(), stackEnd_);
        std::copy_n(stackStarts_.get(), depth_, starts.get());
    }
    stackLine_ = std::move(line);
    stackStarts_ = std::move(starts);
    stackCapacity_ = capacity;
}

// A state the tables do not hold (the parser enters none) is written all the same.
void Trace::enteringUnknown(int state) {
    const std::string number = ' ' + std::to_string(state);
    pushStart();
    number.copy(stackLine_.get() + stackEnd_, number.size());
    stackEnd_ += number.size();
    put("Entering state ");
    putNumber(state);
    put("\n");
    enteredState_ = -1;
}

// The parser grows its stack right after the push that filled it, whose state's line is the last one
// written: the growth goes before that line.
void Trace::stackGrown(long size) {
    int state = enteredState_ >= 0 && used_ == enteringEnd_ ? enteredState_ : -1;
    if (state >= 0)
        used_ -= states_[state].enteringLength;
    put("Stack size increased to ");
    putNumber(size);
    put("\n");
    if (state >= 0)
        putSlot(states_[state].entering, states_[state].enteringLength);
}

void Trace::endOfInput() {
    put("Now at end of input.\n");
}

// After each pop of error recovery the stack is written as the pop left it.
void Trace::otherTitle(const char* title) {
    shiftWritten_ = noShiftWritten;
    if (std::strcmp(title, "Error: discarding") == 0) {
        put(lookaheadTexts().discarding);
    } else if (std::strcmp(title, "Error: popping") == 0) {
        popStates(1);
        put("Error: ");
        putStack();
        skipStack_ = true;
    }
    // Any other ("Cleanup: ...", "Deleting") is bison's own bookkeeping.
}

void Trace::errorShifted() {
    put("Shifting error token, ");
}

void Trace::reducingUnknown(int rule) {
    put("Reducing via rule ");
    putNumber(rule);
    put("\n");
    flush();
}

// The first reduction by a rule names its symbols one by one; the rule's line is written once they are
// all known, and kept for its later reductions.
void Trace::learn(RuleText& text) {
    learning_ = &text;
    learnt_.clear();
}

void Trace::learnSymbol(const char* name) {
    learnt_.emplace_back(name);
    if (static_cast<int>(learnt_.size()) < learning_->length)
        return;
    std::string line = learning_->head;
    for (const std::string& symbol : learnt_)
        line += symbol + " ";
    line += learning_->tail;
    learning_->text = prepared({line});
    learning_->known = true;
    put(learning_->text);
    flush();
    learning_ = nullptr;
}

HandOnBefore::HandOnBefore(Trace& trace, std::ostream& stream)
    : trace_(trace), stream_(stream), next_(stream.rdbuf(this)) {}

HandOnBefore::~HandOnBefore() {
    stream_.rdbuf(next_);
}

// The buffer holds nothing itself: every piece written reaches one of these.
HandOnBefore::int_type HandOnBefore::overflow(int_type c) {
    trace_.handOn();
    return traits_type::eq_int_type(c, traits_type::eof()) ? traits_type::not_eof(c)
                                                           : next_->sputc(traits_type::to_char_type(c));
}

std::streamsize HandOnBefore::xsputn(const char* text, std::streamsize count) {
    trace_.handOn();
    return next_->sputn(text, count);
}

int HandOnBefore::sync() {
    trace_.handOn();
    return next_->pubsync();
}

} // namespace ParseTrace
