#include "SvgReader.h"

#include "Console.h"
#include "Conversion.h"
#include "FileProbe.h"
#include "SvgParser.h"

#include <cstdio>
#include <string>

SvgReader::SvgReader(bool trace)
    // A trace that goes to the null device is not written at all: nobody could tell the difference, and
    // it would cost most of a run's time.
    : scanner_(newSvgScanner(this)), trace_(trace && !FileProbe::isNullDevice(fileno(stderr))) {}

SvgReader::~SvgReader() {
    deleteSvgScanner(scanner_);
}

int SvgReader::storeTokenText(const char* text, size_t length) {
    tokenTexts_.emplace_back(text, length);
    return static_cast<int>(tokenTexts_.size() - 1);
}

std::string_view SvgReader::tokenText(int value) const {
    if (value < 0 || static_cast<size_t>(value) >= tokenTexts_.size())
        return tokenTexts_.front();
    return tokenTexts_[static_cast<size_t>(value)];
}

bool SvgReader::enterElement() {
    if (elementDepth_ >= MAX_ELEMENT_DEPTH) {
        reportSyntaxError(*console_, ("elements nested deeper than " + std::to_string(MAX_ELEMENT_DEPTH) +
                                      " levels; the rest of the file is not read")
                                         .c_str());
        return false;
    }
    ++elementDepth_;
    return true;
}

void SvgReader::leaveElement() {
    if (elementDepth_ > 0)
        --elementDepth_;
}

int SvgReader::read(Conversion& model, std::string_view text) {
    tokenTexts_.assign(1, std::string_view());
    elementDepth_ = 0;
    unscanned_ = text.size();
    scanned_.assign(text);
    scanned_.append(2, '\0');
    startSvgScanner(scanner_, scanned_.data(), scanned_.size());
    struct Parsing {
        explicit Parsing(bool trace) : outer(svgParserTracing) { svgParserTracing = trace ? 1 : 0; }
        ~Parsing() { svgParserTracing = outer; }
        int outer;
    } under(trace_);
    console_ = &model.console;
    int result = yyparse(scanner_, *this, model);
    console_ = nullptr;
    // The views end with the scanner's buffer.
    tokenTexts_.assign(1, std::string_view());
    stopSvgScanner(scanner_);
    return result;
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

int yyerror(yyscan_t, SvgReader&, Conversion& model, const char* message) {
    return reportSyntaxError(model.console, message);
}
