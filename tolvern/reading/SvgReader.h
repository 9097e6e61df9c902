// Runs the diagram reader (the scanner of SvgScanner.l and the grammar of SvgParser.y) over diagram files.
#pragma once

#include "reading/ParsedDiagram.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

class Console;
class Conversion;
class DiagramGroupHandler;
namespace ParseTrace {
struct Grammar;
class Trace;
} // namespace ParseTrace

// How deep elements may nest in one diagram file. The analyser nests a few; the parser's trace prints its
// whole stack for every token, so deeper nesting would make the trace grow with the square of the file.
constexpr int MAX_ELEMENT_DEPTH = 64;

// Reads diagram files. A reader holds all the state of its parses (its own reentrant scanner, the nesting
// depth and the trace, with its texts prepared once for all the files it reads), so readers never share
// anything, and a reader touches no conversion while it parses.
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
    // Parses one diagram file's text and applies it to `model` at once, calling the actions of TagRecords.h,
    // which hand its groups to `handler` as they close. Returns the parser's result: 0 accepted, 1 after a
    // syntax error, 2 when its stack would grow past its maximum.
    int read(Conversion& model, DiagramGroupHandler& handler, std::string_view text);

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
    void* scanner_;
    bool trace_;
    // Writes into the trace of the file being parsed; made when the reader traces.
    std::unique_ptr<ParseTrace::Trace> parseTrace_;
    const char* textEnd_ = nullptr;
    int elementDepth_ = 0;
    ParsedDiagram* parsed_ = nullptr;
    // The reader's own file for read().
    ParsedDiagram own_;
};

// Reads one diagram file's text with a reader of its own, without a trace.
int readSvgText(Conversion& model, DiagramGroupHandler& handler, std::string_view text);

// The parser's syntax-error report; returns 1.
int reportSyntaxError(Console& console, const char* message);

// The grammar's hooks (SvgParser.y): its error report, and the trace of the parse under way on the calling
// thread (none when it does not trace), set by SvgReader::parse. The skeleton's trace printers take no
// parser argument, so the trace is found here.
using yyscan_t = void*;
int yyerror(yyscan_t, SvgReader& reader, const char* message);
inline thread_local ParseTrace::Trace* svgActiveTrace = nullptr;
// The grammar as the trace names it.
ParseTrace::Grammar svgTraceGrammar();

// The grammar read without a trace (SvgParserUntraced.cpp), for a reader that does not trace: the same
// calls and result as yyparse for any text.
int yyparseUntraced(yyscan_t scanner, SvgReader& reader);

// Scanner entry points (SvgScanner.l).
yyscan_t newSvgScanner(SvgReader* reader);
void deleteSvgScanner(yyscan_t scanner);
void startSvgScanner(yyscan_t scanner, char* buffer, size_t size);
void stopSvgScanner(yyscan_t scanner);
