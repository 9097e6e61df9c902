/*
 * Records the parser's actions so that they can be replayed on a conversion later. start() comes
 * first, then tokens, calls and trace are added during the parse, and applyTo() replays them.
 * Calls refer to tokens and messages by number, and the tokens are views into the text copy, which
 * must stay unchanged until the replay is done.
 */
#include "ParsedDiagram.h"

#include "Conversion.h"
#include "SvgReader.h"
#include "TagRecords.h"

#include <cstdio>

void ParsedDiagram::start(std::string_view text) {
    text_.assign(text);
    text_.append(2, '\0');
    // Puts the empty token back as number 0, so the first token added gets number 1.
    tokens_.assign(1, std::string_view());
    calls_.clear();
    messages_.clear();
    trace_.clear();
    result_ = 0;
}

int ParsedDiagram::addToken(std::string_view text) {
    tokens_.push_back(text);
    return static_cast<int>(tokens_.size() - 1);
}

// A number out of range gives the empty text instead of reading past the list.
std::string_view ParsedDiagram::token(int number) const {
    if (number < 0 || static_cast<size_t>(number) >= tokens_.size())
        return tokens_.front();
    return tokens_[static_cast<size_t>(number)];
}

size_t ParsedDiagram::footprint() const {
    size_t bytes = text_.capacity() + trace_.capacity() + tokens_.capacity() * sizeof(tokens_[0]) +
                   calls_.capacity() * sizeof(Call);
    for (const std::string& message : messages_)
        bytes += message.capacity();
    return bytes;
}

// The trace length at this moment fixes the call's place in the output. With 40 bytes at one call
// and 100 at the next, the replay writes bytes 0 to 39, makes the first call, writes 40 to 99 and
// makes the second.
void ParsedDiagram::add(Action action, int first, int second) {
    calls_.push_back(Call{action, first, second, trace_.size()});
}

void ParsedDiagram::addSyntaxError(std::string message) {
    messages_.push_back(std::move(message));
    add(Action::SyntaxError, static_cast<int>(messages_.size() - 1));
}

void ParsedDiagram::writeTrace(size_t& written, size_t end) const {
    if (end > written) {
        std::fwrite(trace_.data() + written, 1, end - written, stderr);
        written = end;
    }
}

int ParsedDiagram::applyTo(Conversion& model) const {
    size_t traced = 0;
    for (const Call& call : calls_) {
        writeTrace(traced, call.traceEnd);
        switch (call.action) {
        case Action::StartElement:
            startElement(model, token(call.first));
            break;
        case Action::SetAttribute:
            setAttribute(model, token(call.first), token(call.second));
            break;
        case Action::SetElementText:
            setElementText(model, token(call.first));
            break;
        case Action::OpenElement:
            openElement(model, token(call.first));
            break;
        case Action::CloseEmptyElement:
            closeEmptyElement(model);
            break;
        case Action::CloseElement:
            closeElement(model, token(call.first));
            break;
        case Action::HandleComment:
            handleComment(model, token(call.first));
            break;
        case Action::SyntaxError:
            reportSyntaxError(model.console, messages_[static_cast<size_t>(call.first)].c_str());
            break;
        case Action::Echo: {
            std::string_view text = token(call.first);
            // Written by length, since a token is a view with no end mark of its own.
            std::fwrite(text.data(), 1, text.size(), stdout);
            break;
        }
        }
    }
    // Trace gathered after the last call belongs to no call and is written here.
    writeTrace(traced, trace_.size());
    return result_;
}
