// The parser's trace in the front end's own format: a small source with a function, a syntax error that
// discards tokens and a stray character gives exactly the golden text, and the trace puts bison's pieces
// into its own order (a reduction's stack before the state it goes to, a grown stack before the state
// that filled it).
#include "parser/ParseTrace.h"
#include "FrontEndFixture.h"

#include <cstdio>
#include <cstdlib>

namespace {

class ParseTraceTest : public FrontEndFixture {};

const std::filesystem::path traceFixtures = std::filesystem::path(FIXTURE_DIR) / "kelvane" / "trace";

TEST_F(ParseTraceTest, SmallSourceGivesTheGoldenTrace) {
    options.trace = true;
    ::testing::internal::CaptureStderr();
    parse(readFile(traceFixtures / "recovery.c"));
    std::fflush(stderr);
    const std::string trace = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(trace, readFile(traceFixtures / "recovery.trace"));
    // The run regenerating the golden file after a change of the grammar: KELVANE_WRITE_GOLDEN=1.
    if (std::getenv("KELVANE_WRITE_GOLDEN"))
        writeFile(traceFixtures / "recovery.trace", trace);
}

// A stream in memory and what was written to it.
class MemoryStream {
public:
    MemoryStream() : stream_(open_memstream(&buffer_, &size_)) {}
    ~MemoryStream() {
        if (stream_)
            std::fclose(stream_);
        std::free(buffer_);
    }
    std::FILE* stream() const { return stream_; }
    std::string text() {
        std::fflush(stream_);
        return std::string(buffer_, size_);
    }

private:
    char* buffer_ = nullptr;
    size_t size_ = 0;
    std::FILE* stream_;
};

ParseTrace::Grammar smallGrammar() {
    ParseTrace::Grammar grammar;
    grammar.states = 8;
    grammar.tokenNames = {"\"end of file\"", "'x'"};
    grammar.rules = {{0, 10, 2, "$accept"}, {1, 20, 1, "item"}, {2, 21, 0, "list"}};
    return grammar;
}

// Bison's pieces of one shift and one reduction, and what the trace writes of them.
TEST(ParseTracePieces, ReductionStackComesBeforeTheStateItGoesTo) {
    MemoryStream out;
    {
        ParseTrace::Grammar grammar = smallGrammar();
        ParseTrace::Trace trace(grammar, out.stream());
        trace.starting();
        trace.entering(0);
        trace.stackBegins();
        trace.stackState(0);
        trace.lineEnds();
        trace.reading();
        trace.tokenRead(1);
        trace.symbolTitle("Next token is");
        trace.symbol("'x'");
        trace.lineEnds();
        trace.symbolTitle("Shifting");
        trace.symbol("'x'");
        trace.lineEnds();
        trace.entering(3);
        trace.stackBegins();
        for (int state : {0, 3})
            trace.stackState(state);
        trace.lineEnds();
        trace.reducing(1);
        trace.symbol("'x'");
        trace.lineEnds();
        trace.note("note\n");
        trace.symbolTitle("-> $$ =");
        trace.symbol("item");
        trace.lineEnds();
        trace.entering(5);
        trace.stackBegins();
        for (int state : {0, 5})
            trace.stackState(state);
        trace.lineEnds();
        trace.stackGrown(400);
        trace.reducing(2);
    }
    EXPECT_EQ(out.text(), "Starting parse\n"
                          "Entering state 0\n"
                          "Reading a token: Next token is 1 ('x')\n"
                          "Shifting token 1 ('x'), Entering state 3\n"
                          "Reducing via rule 1 (line 20), 'x'  -> item\n"
                          "note\n"
                          "state stack now 0\n"
                          "Stack size increased to 400\n"
                          "Entering state 5\n"
                          "Reducing via rule 2 (line 21),  -> list\n");
}

TEST(ParseTracePieces, ErrorRecoveryNamesEachPoppedStackAndTheErrorToken) {
    MemoryStream out;
    {
        ParseTrace::Grammar grammar = smallGrammar();
        ParseTrace::Trace trace(grammar, out.stream());
        trace.tokenRead(1);
        trace.symbolTitle("Error: discarding");
        trace.symbol("'x'");
        trace.lineEnds();
        trace.symbolTitle("Error: popping");
        trace.symbol("item");
        trace.lineEnds();
        trace.stackBegins();
        for (int state : {0, 3})
            trace.stackState(state);
        trace.lineEnds();
        trace.symbolTitle("Shifting");
        trace.symbol(grammar.errorName);
        trace.lineEnds();
        trace.entering(7);
        trace.stackBegins();
        for (int state : {0, 3, 7})
            trace.stackState(state);
        trace.lineEnds();
        trace.symbolTitle("Cleanup: popping");
    }
    EXPECT_EQ(out.text(), "Discarding token 1 ('x').\n"
                          "Error: state stack now 0 3\n"
                          "Shifting error token, Entering state 7\n");
}

} // namespace
