// A parser's trace made of bison's pieces: the trace puts them into its own order (a reduction's stack
// before the state it goes to, a grown stack before the state that filled it), and a trace reused for
// another parse starts afresh.
#include "ParseTrace.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ext/stdio_sync_filebuf.h>
#include <ostream>
#include <string>

namespace {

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

// A trace of the small grammar written to a stream in memory.
class ParseTracePieces : public ::testing::Test {
protected:
    // What the trace wrote, with what it held back handed on.
    std::string written() {
        trace.finish();
        return out.text();
    }

    MemoryStream out;
    ParseTrace::Grammar grammar = smallGrammar();
    ParseTrace::Trace trace{grammar, out.stream()};
};

// Bison's pieces of one shift and one reduction, and what the trace writes of them: the stack it keeps
// itself, as the states entered and the reduction's pop leave it.
TEST_F(ParseTracePieces, ReductionStackComesBeforeTheStateItGoesTo) {
    trace.starting();
    trace.entering(0);
    trace.reading();
    trace.tokenRead(1);
    trace.symbolTitle("Next token is");
    trace.symbol("'x'");
    trace.symbolTitle("Shifting");
    trace.symbol("'x'");
    trace.entering(3);
    trace.reducing(1);
    trace.symbol("'x'");
    trace.note("note\n");
    trace.symbolTitle("-> $$ =");
    trace.symbol("item");
    trace.entering(5);
    trace.stackGrown(400);
    trace.reducing(2);
    trace.symbolTitle("-> $$ =");
    trace.symbol("list");
    trace.entering(6);
    EXPECT_EQ(written(), "Starting parse\n"
                         "Entering state 0\n"
                         "Reading a token: Next token is 1 ('x')\n"
                         "Shifting token 1 ('x'), Entering state 3\n"
                         "Reducing via rule 1 (line 20), 'x'  -> item\n"
                         "note\n"
                         "state stack now 0\n"
                         "Stack size increased to 400\n"
                         "Entering state 5\n"
                         "Reducing via rule 2 (line 21),  -> list\n"
                         "state stack now 0 5\n"
                         "Entering state 6\n");
}

// Each pop of error recovery names the stack it left; the state entered with the error token goes on
// the stack that remains, and a later reduction pops it from there.
TEST_F(ParseTracePieces, ErrorRecoveryNamesEachPoppedStackAndTheErrorToken) {
    for (int state : {0, 3, 5, 6})
        trace.entering(state);
    trace.tokenRead(1);
    trace.symbolTitle("Error: discarding");
    trace.symbol("'x'");
    for (int pop = 0; pop < 2; ++pop) {
        trace.symbolTitle("Error: popping");
        trace.symbol("item");
    }
    trace.symbolTitle("Shifting");
    trace.symbol(grammar.errorName);
    trace.entering(7);
    trace.reducing(1);
    trace.symbol("error");
    trace.symbolTitle("-> $$ =");
    trace.symbol("item");
    trace.symbolTitle("Cleanup: popping");
    EXPECT_EQ(written(), "Entering state 0\n"
                         "Entering state 3\n"
                         "Entering state 5\n"
                         "Entering state 6\n"
                         "Discarding token 1 ('x').\n"
                         "Error: state stack now 0 3 5\n"
                         "Error: state stack now 0 3\n"
                         "Shifting error token, Entering state 7\n"
                         "Reducing via rule 1 (line 20), error  -> item\n"
                         "state stack now 0 3\n");
}

// A parser that tells a symbol's report by its title where it writes it (symbolReport), as the analyser's
// does, writes what the title and name pieces write: the lookahead, its shift, the stack a reduction left
// and the error token's shift.
TEST_F(ParseTracePieces, ReportsToldByTheirTitlesWriteWhatTheirPiecesWrite) {
    trace.entering(0);
    trace.reading();
    trace.tokenRead(1);
    ParseTrace::symbolReport<"Next token is">(trace, false);
    ParseTrace::symbolReport<"Shifting">(trace, false);
    trace.entering(3);
    EXPECT_TRUE(trace.reducedKnown(2));
    ParseTrace::symbolReport<"-> $$ =">(trace, false);
    trace.entering(5);
    trace.reading();
    trace.tokenRead(1);
    ParseTrace::symbolReport<"Next token is">(trace, false);
    trace.symbolTitle("Error: popping");
    trace.symbol("list");
    ParseTrace::symbolReport<"Shifting">(trace, true);
    trace.entering(7);
    EXPECT_EQ(written(), "Entering state 0\n"
                         "Reading a token: Next token is 1 ('x')\n"
                         "Shifting token 1 ('x'), Entering state 3\n"
                         "Reducing via rule 2 (line 21),  -> list\n"
                         "state stack now 0 3\n"
                         "Entering state 5\n"
                         "Reading a token: Next token is 1 ('x')\n"
                         "Error: state stack now 0 3\n"
                         "Shifting error token, Entering state 7\n");
}

// A token is named when it is read and its shift written when the parser shifts it: at once, or after the
// reductions it calls for, or never when error recovery discards it or shifts the error token instead.
TEST_F(ParseTracePieces, ATokenIsShiftedWhereTheParserShiftsIt) {
    trace.entering(0);
    trace.reading();
    trace.tokenRead(1);
    trace.symbolTitle("Next token is");
    trace.symbol("'x'");
    trace.reducing(2);
    trace.symbolTitle("-> $$ =");
    trace.symbol("list");
    trace.entering(5);
    trace.symbolTitle("Shifting");
    trace.symbol("'x'");
    trace.entering(3);
    trace.reading();
    trace.tokenRead(1);
    trace.symbolTitle("Next token is");
    trace.symbol("'x'");
    trace.symbolTitle("Error: popping");
    trace.symbol("'x'");
    trace.symbolTitle("Shifting");
    trace.symbol(grammar.errorName);
    trace.entering(7);
    trace.reading();
    trace.tokenRead(1);
    trace.symbolTitle("Next token is");
    trace.symbol("'x'");
    trace.symbolTitle("Error: discarding");
    trace.symbol("'x'");
    trace.reading();
    trace.tokenRead(0);
    trace.endOfInput();
    trace.symbolTitle("Shifting");
    trace.symbol("\"end of file\"");
    trace.entering(4);
    EXPECT_EQ(written(), "Entering state 0\n"
                         "Reading a token: Next token is 1 ('x')\n"
                         "Reducing via rule 2 (line 21),  -> list\n"
                         "state stack now 0\n"
                         "Entering state 5\n"
                         "Shifting token 1 ('x'), Entering state 3\n"
                         "Reading a token: Next token is 1 ('x')\n"
                         "Error: state stack now 0 5\n"
                         "Shifting error token, Entering state 7\n"
                         "Reading a token: Next token is 1 ('x')\n"
                         "Discarding token 1 ('x').\n"
                         "Reading a token: Now at end of input.\n"
                         "Shifting token 0 (\"end of file\"), Entering state 4\n");
}

// The parser's own walk of its stack is passed over right after a state is entered and after a pop of
// error recovery; every other step is taken.
TEST_F(ParseTracePieces, OnlyTheStackWalksAfterAStateOrAPopArePassedOver) {
    EXPECT_EQ(trace.nextStepWanted(), 1);
    trace.entering(0);
    EXPECT_EQ(trace.nextStepWanted(), 0);
    EXPECT_EQ(trace.nextStepWanted(), 1);
    trace.symbolTitle("Error: popping");
    EXPECT_EQ(trace.nextStepWanted(), 0);
    EXPECT_EQ(trace.nextStepWanted(), 1);
    trace.reducing(2);
    EXPECT_EQ(trace.nextStepWanted(), 1);
}

// A trace written into texts, as the converter's reader keeps one for every file it reads: the second
// parse starts with an empty stack and a lookahead of its own, and what the first held back went to the
// first text.
TEST(ParseTraceTexts, ARestartedTraceWritesTheNextParseAfresh) {
    ParseTrace::Grammar grammar = smallGrammar();
    ParseTrace::Text first;
    ParseTrace::Text second;
    ParseTrace::Trace trace(grammar, first);
    trace.entering(0);
    trace.entering(3);
    trace.tokenRead(1);
    trace.symbolTitle("Next token is");
    trace.finish();
    trace.restart(second);
    trace.entering(0);
    trace.reducing(2);
    trace.symbolTitle("-> $$ =");
    trace.finish();
    EXPECT_EQ(first.view(), "Entering state 0\nEntering state 3\nNext token is 1 ('x')\n");
    EXPECT_EQ(second.view(), "Entering state 0\nReducing via rule 2 (line 21),  -> list\nstate stack now 0\n");
}

// Lines longer than the pieces the trace copies at a time, a stack hundreds of states deep, and a trace
// far longer than the stream's gathering buffer or a text's first room: written whole and in order, to a
// stream and into a text alike.
TEST(ParseTraceTexts, LongLinesAndLongTracesAreWrittenWhole) {
    const std::string longName = "a_token_named_at_great_length_" + std::string(100, 'n');
    const std::string longSide = "a_left_hand_side_named_at_great_length_" + std::string(90, 's');
    ParseTrace::Grammar grammar;
    grammar.states = 400;
    grammar.tokenNames = {"\"end of file\"", longName};
    grammar.rules = {{0, 10, 2, "$accept"}, {1, 20, 2, longSide}};
    const auto pieces = [&](ParseTrace::Trace& trace) {
        for (int state = 0; state < 300; ++state)
            trace.entering(state);
        for (int round = 0; round < 2000; ++round) {
            trace.reading();
            trace.tokenRead(1);
            trace.symbolTitle("Next token is");
            trace.symbol(longName.c_str());
            trace.symbolTitle("Shifting");
            trace.symbol(longName.c_str());
            trace.entering(300 + round % 100);
            trace.reducing(1);
            for (int symbol = 0; symbol < 2; ++symbol)
                trace.symbol(longName.c_str());
            trace.symbolTitle("-> $$ =");
            trace.symbol(longSide.c_str());
            trace.entering(299);
        }
    };
    std::string stack = "state stack now";
    for (int state = 0; state < 299; ++state)
        stack += " " + std::to_string(state);
    std::string expected;
    for (int state = 0; state < 300; ++state)
        expected += "Entering state " + std::to_string(state) + "\n";
    for (int round = 0; round < 2000; ++round)
        expected += "Reading a token: Next token is 1 (" + longName + ")\nShifting token 1 (" + longName +
                    "), Entering state " + std::to_string(300 + round % 100) + "\nReducing via rule 1 (line 20), " +
                    longName + " " + longName + "  -> " + longSide + "\n" + stack +
                    "\nEntering state 299\n";
    ASSERT_GT(expected.size(), size_t{1} << 20);

    MemoryStream out;
    {
        ParseTrace::Trace trace(grammar, out.stream());
        pieces(trace);
    }
    EXPECT_TRUE(out.text() == expected);
    ParseTrace::Text text;
    ParseTrace::Trace trace(grammar, text);
    pieces(trace);
    trace.finish();
    EXPECT_TRUE(text.view() == expected);
}

// A full buffer is written up to the last block boundary of the file it reaches, from wherever the file's
// offset stands; what lies before the first boundary stays for the next write.
TEST(ParseTraceTexts, AFullBufferIsWrittenUpToTheLastBlockBoundaryItReaches) {
    struct Case {
        uint64_t offset;
        size_t size;
        size_t expected;
    };
    const size_t block = 1 << 17;
    for (const Case& c : {Case{0, block + 100, block}, Case{0, block - 1, 0}, Case{0, 2 * block, 2 * block},
                          Case{100, block, block - 100}, Case{100, block - 100, block - 100},
                          Case{100, block - 101, 0}, Case{block, block + 5, block},
                          Case{3 * block - 1, 1, 1}, Case{5 * block + 7, 3 * block, 3 * block - 7}})
        EXPECT_EQ(ParseTrace::bytesToBlockBoundary(c.offset, c.size, block), c.expected)
            << c.offset << " + " << c.size;
}

// A trace on a file holds its text back and writes it in large pieces straight to the file; a message
// written through a stream the trace is put before (as std::cerr during a parse) keeps its place among the
// lines, also when pieces of the trace went straight to the file before it and after it.
TEST(ParseTraceTexts, MessagesKeepTheirPlaceInATraceHeldBack) {
    ParseTrace::Grammar grammar = smallGrammar();
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    __gnu_cxx::stdio_sync_filebuf<char> fileBuffer(file);
    std::ostream messages(&fileBuffer);
    const std::string line = "Entering state 3\nReducing via rule 1 (line 20), 'x'  -> item\nstate stack now 0\n";
    std::string expected = "Entering state 0\n";
    {
        ParseTrace::Trace trace(grammar, file);
        ParseTrace::HandOnBefore handOn(trace, messages);
        trace.entering(0);
        for (int message = 0; message < 3; ++message) {
            // A few lines, then (from the second message on) more than the trace holds back at a time.
            const int lines = message == 0 ? 2 : 30000;
            for (int n = 0; n < lines; ++n) {
                trace.entering(3);
                trace.reducing(1);
                trace.symbol("'x'");
                trace.symbolTitle("-> $$ =");
                trace.symbol("item");
                expected += line;
            }
            messages << "message " << message << std::endl;
            expected += "message " + std::to_string(message) + "\n";
        }
        trace.entering(3);
        expected += "Entering state 3\n";
    }
    EXPECT_EQ(&*messages.rdbuf(), &fileBuffer);
    messages << "after\n" << std::flush;
    expected += "after\n";
    ASSERT_GT(expected.size(), size_t{2} << 20);
    std::rewind(file);
    std::string written(expected.size() + 1, '\0');
    written.resize(std::fread(written.data(), 1, written.size(), file));
    std::fclose(file);
    EXPECT_TRUE(written == expected);
}

} // namespace
