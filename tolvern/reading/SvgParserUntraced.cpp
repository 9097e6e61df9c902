// The diagram grammar (SvgParser.y) for parses that trace nothing, read by hand from the same scanner. The
// traced parser is bison's, whose trace is the grammar's states; without a trace its table walk was most
// of the reader's time, a dozen table look-ups and stack moves for every token of a grammar that needs
// none of them: every rule with an action ends in a token, and nothing but the nesting of elements has to
// be remembered.
//
// Both parsers must leave the same calls and result for every text, a broken one too. So this one reads a
// token exactly where bison's would need it as its look-ahead, runs each action as soon as the token that
// ends its rule is read (bison reduces those rules without a look-ahead), and gives a file up with the same
// message at the same token. The tests parse texts, whole and broken, both ways and compare. The tokens come
// from the scanner read by hand (DiagramScanner.h), or from the flex scanner where that one cannot read.
#include "SvgParser.h"
#include "reading/DiagramScanner.h"
#include "reading/SvgReader.h"

int(yylex)(YYSTYPE* value, yyscan_t scanner);

namespace {

using Action = ParsedDiagram::Action;
using Token = ParsedDiagram::Token;

// The flex scanner as a source of tokens.
struct FlexTokens {
    yyscan_t scanner;
    int next(Token& value) { return (yylex)(&value, scanner); }
    bool quotedValue(Token&) { return false; }
};

template <class Tokens> class UntracedParser {
public:
    UntracedParser(Tokens& tokens, yyscan_t scanner, SvgReader& reader)
        : tokens_(tokens), scanner_(scanner), reader_(reader) {}

    // 0 once the file is read, 1 when it is given up (as bison's yyparse).
    int parse() {
        // Elements whose start tag was read and whose end tag was not.
        int open = 0;
        for (;;) {
            int token = next();
            if (token == YYEOF)
                return open == 0 ? 0 : syntaxError();
            if (token == NO_TAG) {
                call(Action::SetElementText, value_);
                continue;
            }
            if (token != '<')
                return syntaxError();
            token = next();
            if (token == '/' && open > 0) {
                // An end tag: only inside an element.
                if (!isTagName(next()))
                    return syntaxError();
                const Token name = value_;
                if (next() != '>')
                    return syntaxError();
                reader_.leaveElement();
                call(Action::CloseElement, name);
                --open;
                continue;
            }
            if (token == '!') {
                if (next() != COMMENT)
                    return syntaxError();
                const Token comment = value_;
                if (next() != '>')
                    return syntaxError();
                call(Action::HandleComment, comment);
                continue;
            }
            // A start tag, an empty element or a processing instruction.
            const bool instruction = token == '?';
            if (instruction)
                token = next();
            if (!isTagName(token))
                return syntaxError();
            const Token name = value_;
            if (token == TAG_NAME)
                call(Action::StartElement, name);
            for (token = next(); token == TAG_ATTRIB || token == IGNORE; token = next()) {
                const Token attribute = value_;
                Token text = 0;
                if (!tokens_.quotedValue(text)) {
                    if (next() != '=' || next() != '"' || next() != STRING)
                        return syntaxError();
                    text = value_;
                    if (next() != '"')
                        return syntaxError();
                }
                call(Action::SetAttribute, attribute, text);
            }
            if (instruction || token == '/') {
                if (token != (instruction ? '?' : '/') || next() != '>')
                    return syntaxError();
                call(Action::CloseEmptyElement);
                continue;
            }
            if (token != '>')
                return syntaxError();
            if (!reader_.enterElement())
                return 1;
            call(Action::OpenElement, name);
            ++open;
        }
    }

private:
    // The scanner sets the value of the tokens that have a text only; the others keep the last one.
    int next() { return tokens_.next(value_); }
    static bool isTagName(int token) { return token == TAG_NAME || token == IGNORE; }
    void call(Action action, Token first = 0, Token second = 0) {
        ParsedDiagram& parsed = reader_.parsed();
        parsed.add(action, parsed.text(first), parsed.text(second));
    }
    int syntaxError() {
        yyerror(scanner_, reader_, "syntax error");
        return 1;
    }

    Tokens& tokens_;
    yyscan_t scanner_; // for the error report
    SvgReader& reader_;
    YYSTYPE value_ = 0;
};

} // namespace

int yyparseUntraced(yyscan_t scanner, SvgReader& reader) {
    ParsedDiagram& parsed = reader.parsed();
    const size_t size = static_cast<size_t>(reader.textEnd() - parsed.buffer());
    if (DiagramScanner::canScan(parsed.buffer(), size)) {
        DiagramScanner tokens(parsed, size);
        return UntracedParser<DiagramScanner>(tokens, scanner, reader).parse();
    }
    FlexTokens tokens{scanner};
    return UntracedParser<FlexTokens>(tokens, scanner, reader).parse();
}
