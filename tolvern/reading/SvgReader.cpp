#include "reading/SvgReader.h"

#include "conversion/Console.h"
#include "conversion/Conversion.h"
#include "FileProbe.h"
#include "ParseTrace.h"
#include "SvgParser.h"

#include <cstdio>
#include <string>
#include <utility>

SvgReader::SvgReader(bool trace)
    // A trace that goes to the null device is not written at all: nobody could tell the difference, and
    // it would cost most of a run's time.
    : scanner_(newSvgScanner(this)), trace_(trace && !FileProbe::isNullDevice(fileno(stderr))) {
    if (trace_)
        parseTrace_ = std::make_unique<ParseTrace::Trace>(svgTraceGrammar(), own_.traceText());
}

SvgReader::~SvgReader() {
    deleteSvgScanner(scanner_);
}

bool SvgReader::enterElement() {
    if (elementDepth_ >= MAX_ELEMENT_DEPTH) {
        parsed_->addSyntaxError("elements nested deeper than " + std::to_string(MAX_ELEMENT_DEPTH) +
                                " levels; the rest of the file is not read");
        return false;
    }
    ++elementDepth_;
    return true;
}

void SvgReader::leaveElement() {
    if (elementDepth_ > 0)
        --elementDepth_;
}

void SvgReader::parse(std::string_view text, ParsedDiagram& into) {
    into.text().assign(text);
    parse(into);
}

void SvgReader::parse(ParsedDiagram& into) {
    const size_t size = into.text().size();
    into.start(trace_);
    if (size > ParsedDiagram::largestText) {
        // Tokens could not be placed in it; the parser gives such a file up as one that exhausts its memory.
        into.addSyntaxError("memory exhausted");
        into.setResult(2);
        return;
    }
    parsed_ = &into;
    elementDepth_ = 0;
    textEnd_ = into.buffer() + size;
    startSvgScanner(scanner_, into.buffer(), into.bufferSize());
    // The trace of the file is gathered with its calls, so that each action's trace is whole when it is
    // recorded; the trace of the parse before, on this thread, is given back when this one ends.
    if (parseTrace_)
        parseTrace_->restart(into.traceText());
    struct Parsed {
        ~Parsed() {
            // The caller's diagram may go before the reader: the trace lets go of its text.
            if (reader.parseTrace_) {
                reader.parseTrace_->finish();
                reader.parseTrace_->restart(reader.own_.traceText());
            }
            svgActiveTrace = outerTrace;
            stopSvgScanner(reader.scanner_);
            reader.parsed_ = nullptr;
        }
        SvgReader& reader;
        ParseTrace::Trace* outerTrace;
    } done{*this, std::exchange(svgActiveTrace, parseTrace_.get())};
    into.setResult(trace_ ? yyparse(scanner_, *this) : yyparseUntraced(scanner_, *this));
}

int SvgReader::read(Conversion& model, DiagramGroupHandler& handler, std::string_view text) {
    parse(text, own_);
    return own_.applyTo(model, handler);
}

int readSvgText(Conversion& model, DiagramGroupHandler& handler, std::string_view text) {
    SvgReader reader;
    return reader.read(model, handler, text);
}

int reportSyntaxError(Console& console, const char* message) {
    // bison 3.8 words two messages differently from the ones the converter reports.
    std::string text = message;
    if (text == "syntax error" || text.rfind("syntax error,", 0) == 0)
        text = "parse error";
    else if (text == "memory exhausted")
        text = "parser stack overflow";
    // The message box of a console program: one line on standard error.
    console.sayError(" YYERROR : \tBISON error\n");
    console.sayError("\n" + text + "\n");
    return 1;
}

int yyerror(yyscan_t, SvgReader& reader, const char* message) {
    reader.parsed().addSyntaxError(message);
    return 1;
}
