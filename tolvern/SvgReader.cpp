#include "SvgReader.h"

#include "Console.h"
#include "Conversion.h"
#include "FileProbe.h"
#include "SvgParser.h"

#include <cstdio>
#include <new>
#include <string>

SvgReader::SvgReader(bool trace)
    // A trace that goes to the null device is not written at all: nobody could tell the difference, and
    // it would cost most of a run's time.
    : scanner_(newSvgScanner(this)), trace_(trace && !FileProbe::isNullDevice(fileno(stderr))) {
    if (trace_) {
        // Unbuffered, so that the trace gathered so far is whole at every action of the grammar.
        traceStream_ =
            fopencookie(this, "w", cookie_io_functions_t{nullptr, &SvgReader::gatherTrace, nullptr, nullptr});
        if (!traceStream_ || std::setvbuf(traceStream_, nullptr, _IONBF, 0) != 0) {
            deleteSvgScanner(scanner_);
            throw std::bad_alloc();
        }
    }
}

SvgReader::~SvgReader() {
    if (traceStream_)
        std::fclose(traceStream_);
    deleteSvgScanner(scanner_);
}

ssize_t SvgReader::gatherTrace(void* reader, const char* text, size_t size) {
    SvgReader& self = *static_cast<SvgReader*>(reader);
    if (self.parsed_)
        self.parsed_->trace().append(text, size);
    return static_cast<ssize_t>(size);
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
    struct Parsing {
        Parsing(bool trace, std::FILE* stream) : outer(svgParserTracing), outerStream(svgTraceStream) {
            svgParserTracing = trace ? 1 : 0;
            svgTraceStream = stream;
        }
        ~Parsing() {
            svgParserTracing = outer;
            svgTraceStream = outerStream;
        }
        int outer;
        std::FILE* outerStream;
    } under(trace_, traceStream_);
    struct Parsed {
        ~Parsed() {
            stopSvgScanner(reader.scanner_);
            reader.parsed_ = nullptr;
        }
        SvgReader& reader;
    } done{*this};
    into.setResult(trace_ ? yyparse(scanner_, *this) : yyparseUntraced(scanner_, *this));
}

int SvgReader::read(Conversion& model, std::string_view text) {
    parse(text, own_);
    return own_.applyTo(model);
}

int readSvgText(Conversion& model, std::string_view text) {
    SvgReader reader;
    return reader.read(model, text);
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
