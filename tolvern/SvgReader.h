// Runs the diagram reader (the scanner of SvgScanner.l and the grammar of SvgParser.y) over diagram files.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class Console;
class Conversion;

// How deep elements may nest in one diagram file. The analyser nests a few; the parser's trace prints its
// whole stack for every token, so deeper nesting would make the trace grow with the square of the file.
constexpr int MAX_ELEMENT_DEPTH = 64;

// Reads diagram files into a conversion. A reader holds all the state of its parses (its own reentrant
// scanner, the scanner's copy of the file, the token texts, the nesting depth and the trace switch), so
// readers never share anything. It keeps its buffers from file to file.
class SvgReader {
public:
    // `trace` writes the parser's trace on standard error (never when that is the null device).
    explicit SvgReader(bool trace = false);
    ~SvgReader();
    SvgReader(const SvgReader&) = delete;
    SvgReader& operator=(const SvgReader&) = delete;

    // Parses one diagram file's text, calling the actions of TagRecords.h as its groups close. Returns the
    // parser's result: 0 accepted, 1 after a syntax error, 2 when its stack would grow past its maximum.
    int read(Conversion& model, std::string_view text);

    // For the scanner: semantic values of the tokens are numbers of their texts, views into the scanner's
    // copy of the file, valid until the parse of the file ends. Value 0 is the empty text.
    int storeTokenText(const char* text, size_t length);
    std::string_view tokenText(int value) const;
    // For the scanner: counts scanned bytes down from the size of the file.
    void consume(size_t length) { unscanned_ -= length; }
    size_t unscanned() const { return unscanned_; }

    // For the grammar, at the start tag and the end tag of every element with content. enterElement
    // reports an element nested deeper than MAX_ELEMENT_DEPTH and returns false; the parser then gives the
    // file up.
    bool enterElement();
    void leaveElement();

    bool tracing() const { return trace_; }

private:
    void* scanner_;
    bool trace_;
    size_t unscanned_ = 0;
    int elementDepth_ = 0;
    // The console of the conversion being read, during a parse.
    Console* console_ = nullptr;
    // The file being read, ending in the two end-of-buffer bytes the scanner needs.
    std::string scanned_;
    std::vector<std::string_view> tokenTexts_{std::string_view()};
};

// Reads one diagram file's text with a reader of its own, without a trace.
int readSvgText(Conversion& model, std::string_view text);

// The parser's syntax-error report; returns 1.
int reportSyntaxError(Console& console, const char* message);

// The grammar's hooks (SvgParser.y): its error report, and its trace switch, which the parser reads from
// the reader whose parse is under way on the calling thread.
using yyscan_t = void*;
int yyerror(yyscan_t, SvgReader&, Conversion& model, const char* message);
// Whether the parse under way on this thread traces; set by SvgReader::read. Read with every step of the
// parser, so it is one load of a thread-local flag.
inline thread_local int svgParserTracing = 0;
inline int svgParserTraceOn() {
    return svgParserTracing;
}

// Scanner entry points (SvgScanner.l).
yyscan_t newSvgScanner(SvgReader* reader);
void deleteSvgScanner(yyscan_t scanner);
void startSvgScanner(yyscan_t scanner, char* buffer, size_t size);
void stopSvgScanner(yyscan_t scanner);
