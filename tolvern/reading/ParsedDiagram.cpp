#include "reading/ParsedDiagram.h"

#include "conversion/Conversion.h"
#include "reading/SvgReader.h"
#include "reading/TagRecords.h"
#include "conversion/Console.h"
#include "StandardStreams.h"

#include <cstdio>

void ParsedDiagram::start(bool traced) {
    text_.append(2, '\0');
    calls_.clear();
    messages_.clear();
    traced_ = traced;
    trace_.clear();
    traceEnds_.clear();
    result_ = 0;
}

size_t ParsedDiagram::footprint() const {
    size_t bytes = text_.capacity() + trace_.capacity() + calls_.capacity() * sizeof(Call) +
                   traceEnds_.capacity() * sizeof(size_t);
    for (const std::string& message : messages_)
        bytes += message.capacity();
    return bytes;
}

void ParsedDiagram::addSyntaxError(std::string message) {
    messages_.push_back(std::move(message));
    add(Action::SyntaxError);
}

void ParsedDiagram::writeTrace(size_t& written, size_t end) const {
    if (end <= written)
        return;
    const std::string_view piece(trace_.data() + written, end - written);
    // A short piece joins the stream's buffer; a long one (most of a file's trace, as it is held back until
    // something else is written) goes out from where it is, rather than copied through the buffer first.
    if (piece.size() < directPiece)
        fwrite_unlocked(piece.data(), 1, piece.size(), stderr);
    else
        StandardStreams::writeAround(stderr, piece);
    written = end;
}

int ParsedDiagram::applyTo(Conversion& model, DiagramGroupHandler& handler) const {
    // The trace before a call must come out before anything the call writes; most calls write nothing,
    // so the trace is held back until something is written (through the console, or an echo) and then
    // goes out in one piece, mostly straight from the trace's text rather than line by line through the
    // stream's buffer.
    struct HeldTrace {
        HeldTrace(const ParsedDiagram& parsed, Console& console) : parsed(parsed), console(console) {
            if (parsed.traced_)
                console.setBeforeWrite([this] { writeOut(); });
        }
        ~HeldTrace() {
            if (parsed.traced_)
                console.setBeforeWrite({});
            end = parsed.trace_.size();
            writeOut();
        }
        void writeOut() { parsed.writeTrace(written, end); }
        const ParsedDiagram& parsed;
        Console& console;
        size_t written = 0;
        size_t end = 0; // of the trace that came before the call under way
    } held(*this, model.console);
    size_t reported = 0;
    for (size_t i = 0; i < calls_.size(); ++i) {
        const Call& call = calls_[i];
        if (traced_)
            held.end = traceEnds_[i];
        switch (call.action) {
        case Action::StartElement:
            startElement(model, call.first);
            break;
        case Action::SetAttribute:
            setAttribute(model, call.first, call.second);
            break;
        case Action::SetElementText:
            setElementText(model, call.first);
            break;
        case Action::OpenElement:
            openElement(model, call.first);
            break;
        case Action::CloseEmptyElement:
            closeEmptyElement(model);
            break;
        case Action::CloseElement:
            closeElement(model, handler, call.first);
            break;
        case Action::HandleComment:
            handleComment(model, handler, call.first);
            break;
        case Action::SyntaxError:
            reportSyntaxError(model.console, messages_[reported++].c_str());
            break;
        case Action::Echo:
            held.writeOut();
            std::fwrite(call.first.data(), 1, call.first.size(), stdout);
            break;
        }
    }
    return result_;
}
