#include "parser/ParseTrace.h"

#include "FileProbe.h"

namespace ParseTrace {

namespace {

std::string tokenText(const char* before, int code, const std::string& name, const char* after) {
    return before + std::to_string(code) + " (" + name + after;
}

} // namespace

Trace::TokenTexts Trace::textsOf(int code, const std::string& name) {
    return {tokenText("Next token is ", code, name, ")\n"), tokenText("Shifting token ", code, name, "), "),
            tokenText("Discarding token ", code, name, ").\n")};
}

Trace::Trace(const Grammar& grammar, std::FILE* stream)
    : stream_(stream), errorName_(grammar.errorName) {
    for (int state = 0; state < grammar.states; ++state) {
        entering_.push_back("Entering state " + std::to_string(state) + "\n");
        std::string number = " " + std::to_string(state);
        stateLengths_.push_back(static_cast<unsigned char>(number.size()));
        number.resize(stateTextSize);
        stateTexts_ += number;
    }
    for (int code = 0; code < static_cast<int>(grammar.tokenNames.size()); ++code)
        tokens_.push_back(textsOf(code, grammar.tokenNames[code]));
    for (const Grammar::Rule& rule : grammar.rules) {
        RuleText text;
        text.head = "Reducing via rule " + std::to_string(rule.number) + " (line " + std::to_string(rule.line) +
                    "), ";
        text.tail = " -> " + rule.lhs + "\n";
        text.length = rule.length;
        text.known = rule.length == 0;
        if (text.known)
            text.text = text.head + text.tail;
        rules_.push_back(std::move(text));
    }
}

Trace::~Trace() {
    flushEntering();
    flush();
}

void Trace::flush() {
    fwrite_unlocked(gathered_, 1, used_, stream_);
    used_ = 0;
}

bool Trace::discardedOnStandardError() {
    return FileProbe::isNullDevice(fileno(stderr));
}

void Trace::putNumber(long value) {
    char text[24];
    int length = std::snprintf(text, sizeof text, "%ld", value);
    put(std::string_view(text, static_cast<size_t>(length)));
}

// The texts of the lookahead; a code the tables do not hold (the scanner gives none) is named as the
// invalid token.
const Trace::TokenTexts& Trace::lookaheadTexts() {
    if (lookahead_ >= 0 && lookahead_ < static_cast<int>(tokens_.size()))
        return tokens_[lookahead_];
    outOfRange_ = textsOf(lookahead_, "\"invalid token\"");
    return outOfRange_;
}

void Trace::flushEntering() {
    if (pendingState_ < 0)
        return;
    put(entering_[pendingState_]);
    pendingState_ = -1;
}

void Trace::note(std::string_view text) {
    flushEntering();
    put(text);
    flush();
}

void Trace::starting() {
    put("Starting parse\n");
}

// Bison writes a state's line before the stack it pushed the state on; the trace writes the stack line
// of a reduction first, and the state after it.
void Trace::entering(int state) {
    flushEntering();
    pendingState_ = state;
    skipStack_ = !afterReduction_ && !afterErrorPop_;
}

void Trace::stackBegins() {
    if (!afterReduction_ && !afterErrorPop_) {
        mode_ = Mode::SkippedStack;
        return;
    }
    mode_ = Mode::Stack;
    std::string_view start = afterReduction_ ? "state stack now" : "Error: state stack now";
    std::memcpy(line_.data(), start.data(), start.size());
    lineEnd_ = start.size();
    lastState_ = lineEnd_;
}

// After a reduction the stack is written without the state its left-hand side goes to; after a pop of
// error recovery, whole.
void Trace::finishStack() {
    mode_ = Mode::Other;
    size_t end = afterReduction_ ? lastState_ : lineEnd_;
    line_[end] = '\n';
    put(std::string_view(line_.data(), end + 1));
    afterReduction_ = false;
    afterErrorPop_ = false;
}

// A grown stack is reported before the state that filled it.
void Trace::stackGrown(long size) {
    put("Stack size increased to ");
    putNumber(size);
    put("\n");
}

void Trace::reading() {
    flushEntering();
    put("Reading a token: ");
    flush();
}

void Trace::endOfInput() {
    flushEntering();
    put("Now at end of input.\n");
}

void Trace::symbolTitle(std::string_view title) {
    flushEntering();
    mode_ = Mode::Other;
    learning_ = nullptr;
    if (title == "Next token is") {
        put(lookaheadTexts().next);
    } else if (title == "Shifting") {
        mode_ = Mode::Shift;
    } else if (title == "Error: discarding") {
        put(lookaheadTexts().discarding);
    } else if (title == "Error: popping") {
        afterErrorPop_ = true;
    } else if (title == "-> $$ =") {
        afterReduction_ = true;
    }
    // The rest ("Cleanup: ...", "Deleting") is bison's own bookkeeping.
}

void Trace::nameSymbol(const char* name) {
    if (mode_ == Mode::Shift) {
        mode_ = Mode::Other;
        // Names come from the parser's one table of symbol names, so the pointer tells the error token.
        if (name == errorName_)
            put("Shifting error token, ");
        else
            put(lookaheadTexts().shifting);
        return;
    }
    if (mode_ != Mode::Reduce || !learning_)
        return;
    learnt_.emplace_back(name);
    if (static_cast<int>(learnt_.size()) < learning_->length)
        return;
    learning_->text = learning_->head;
    for (const std::string& symbol : learnt_)
        learning_->text += symbol + " ";
    learning_->text += learning_->tail;
    learning_->known = true;
    put(learning_->text);
    flush();
    learning_ = nullptr;
}

void Trace::reducing(int rule) {
    flushEntering();
    mode_ = Mode::Reduce;
    learning_ = nullptr;
    if (rule < 0 || rule >= static_cast<int>(rules_.size())) {
        put("Reducing via rule ");
        putNumber(rule);
        put("\n");
        flush();
        return;
    }
    RuleText& text = rules_[rule];
    if (text.known) {
        put(text.text);
        flush();
        return;
    }
    learning_ = &text;
    learnt_.clear();
}

} // namespace ParseTrace
