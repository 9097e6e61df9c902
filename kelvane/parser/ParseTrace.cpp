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
        stateNumber_.push_back(" " + std::to_string(state));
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
}

void Trace::starting() {
    put("Starting parse\n");
}

// Bison writes a state's line before the stack it pushed the state on; the trace writes the stack line
// of a reduction first, and the state after it.
void Trace::entering(int state) {
    flushEntering();
    pendingState_ = state;
}

void Trace::stackBegins() {
    mode_ = Mode::Stack;
    given_ = 0;
}

void Trace::stackState(int state) {
    if (given_ < states_.size() && states_[given_] == state) {
        ++given_;
        return;
    }
    states_.resize(given_);
    ends_.resize(given_);
    stackText_.resize(given_ == 0 ? 0 : ends_.back());
    stackText_ += stateNumber_[state];
    states_.push_back(state);
    ends_.push_back(stackText_.size());
    ++given_;
}

// The stack is written after a reduction, without the state its left-hand side goes to, and after each
// state that error recovery pops; bison's stack after every other step is not.
void Trace::finishStack() {
    mode_ = Mode::Other;
    if (afterReduction_ && given_ > 0) {
        put("state stack now");
        put(std::string_view(stackText_.data(), given_ < 2 ? 0 : ends_[given_ - 2]));
        put("\n");
    } else if (afterErrorPop_) {
        put("Error: state stack now");
        put(std::string_view(stackText_.data(), given_ == 0 ? 0 : ends_[given_ - 1]));
        put("\n");
    }
    afterReduction_ = false;
    afterErrorPop_ = false;
}

void Trace::lineEnds() {
    if (mode_ == Mode::Stack)
        finishStack();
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

void Trace::symbol(const char* name) {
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
        return;
    }
    RuleText& text = rules_[rule];
    if (text.known) {
        put(text.text);
        return;
    }
    learning_ = &text;
    learnt_.clear();
}

} // namespace ParseTrace
