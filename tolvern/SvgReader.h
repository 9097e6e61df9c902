// Runs the diagram reader (the scanner of SvgScanner.l and the grammar of SvgParser.y) over diagram files.
#pragma once

#include "ParsedDiagram.h"

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

class Console;
class Conversion;

// How deep elements may nest in one diagram file. The analyser nests a few; the parser's trace prints its
// whole stack for every token, so deeper nesting would make the trace grow with the square of the file.
constexpr int MAX_ELEMENT_DEPTH = 64;

// Reads diagram files. A reader holds all the state of its parses (its own reentrant scanner, the nesting
// depth, the trace switch and the stream the trace is gathered through), so readers never share anything,
// and a reader touches no conversion while it parses.
class SvgReader {
public:
    // `trace` gathers the parser's trace for standard error (never when that is the null device).
    explicit SvgReader(bool trace = false);
    ~SvgReader();
    SvgReader(const SvgReader&) = delete;
    SvgReader& operator=(const SvgReader&) = delete;

    // Parses one diagram file's text into `into`, to be applied to a conversion later (on any thread).
    void parse(std::string_view text, ParsedDiagram& into);
    // The same for the text put in `into` (ParsedDiagram::text()), parsed where it is.
    void parse(ParsedDiagram& into);
    // Parses one diagram file's text and applies it to `model` at once, calling the actions of TagRecords.h
    // as its groups close. Returns the parser's result: 0 accepted, 1 after a syntax error, 2 when its stack
    // would grow past its maximum.
    int read(Conversion& model, std::string_view text);

    // For the scanner and the grammar, during a parse: the file being parsed. Semantic values of the tokens
    // are their texts, views into its copy of the file.
    ParsedDiagram& parsed() { return *parsed_; }
    // For the scanner: the end of the file's text in that copy.
    const char* textEnd() const { return textEnd_; }

    // For the grammar, at the start tag and the end tag of every element with content. enterElement
    // reports an element nested deeper than MAX_ELEMENT_DEPTH and returns false; the parser then gives the
    // file up.
    bool enterElement();
    void leaveElement();

    bool tracing() const { return trace_; }

private:
    static ssize_t gatherTrace(void* reader, const char* text, size_t size);

    void* scanner_;
    bool trace_;
    // Writes into the trace of the file being parsed; made when the reader traces.
    std::FILE* traceStream_ = nullptr;
    const char* textEnd_ = nullptr;
    int elementDepth_ = 0;
    ParsedDiagram* parsed_ = nullptr;
    // The reader's own file for read().
    ParsedDiagram own_;
};

// Reads one diagram file's text with a reader of its own, without a trace.
int readSvgText(Conversion& model, std::string_view text);

// The parser's syntax-error report; returns 1.
int reportSyntaxError(Console& console, const char* message);

// The grammar's hooks (SvgParser.y): its error report, and its trace switch and stream, which the parser
// reads from the reader whose parse is under way on the calling thread.
using yyscan_t = void*;
int yyerror(yyscan_t, SvgReader& reader, const char* message);
// Whether the parse under way on this thread traces; set by SvgReader::parse. Read with every step of the
// parser, so it is one load of a thread-local flag.
inline thread_local int svgParserTracing = 0;
inline int svgParserTraceOn() {
    return svgParserTracing;
}
// Where the trace of the parse under way on this thread goes.
inline thread_local std::FILE* svgTraceStream = nullptr;

// The grammar without its trace (SvgParserUntraced.cpp), for a reader that does not trace.
int yyparseUntraced(yyscan_t scanner, SvgReader& reader);

// Scanner entry points (SvgScanner.l).
yyscan_t newSvgScanner(SvgReader* reader);
void deleteSvgScanner(yyscan_t scanner);
void startSvgScanner(yyscan_t scanner, char* buffer, size_t size);
void stopSvgScanner(yyscan_t scanner);
