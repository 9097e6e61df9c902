// The parser as an object: its settings hold for its own parses, the actions can ask it where it stands,
// and parsers made side by side each read their own input.
#include "parser/Parser.h"
#include "FrontEndFixture.h"

#include <cstdio>
#include <stdexcept>

namespace {

class ParserTest : public FrontEndFixture {};

// Records, for each variable declared, where the parse that declared it stood: "x@a.c:0".
class PositionRecordingActions : public RecordingParseActions {
public:
    ParseDef* declareVariable(const RWCString& name, ParseType* type, int storageClass) override {
        seen.push_back(name.str() + "@" + position().sourcePath().str() + ":" +
                       std::to_string(position().lineCount()));
        return RecordingParseActions::declareVariable(name, type, storageClass);
    }

    std::vector<std::string> seen;
};

// What the parse writes on standard error: bison's trace when it is on.
std::string errorOutputOf(Parser& parser) {
    ::testing::internal::CaptureStderr();
    parser.parse();
    std::fflush(stderr);
    return ::testing::internal::GetCapturedStderr();
}

TEST_F(ParserTest, TraceIsASettingOfOneParser) {
    Parser traced(*actions, ParseOptions{true, false});
    Parser quiet(*actions, ParseOptions{false, false});
    quiet.openText("int x;\n", "quiet.c");
    EXPECT_EQ(errorOutputOf(quiet).find("Starting parse"), std::string::npos);
    traced.openText("int x;\n", "traced.c");
    EXPECT_TRUE(errorOutputOf(traced).starts_with("Starting parse\nEntering state 0\n"));
    quiet.openText("int y;\n", "quiet.c");
    EXPECT_EQ(errorOutputOf(quiet).find("Starting parse"), std::string::npos);
}

// Parsers made side by side over the same actions: each reads its own input, names its own file in its
// error reports and is the position the actions see while it parses, and only then.
TEST_F(ParserTest, ParsersOpenedTogetherEachParseTheirOwnInput) {
    PositionRecordingActions recording;
    writeFile("a.c", "int a = ;\n\nint c;\n");
    writeFile("b.c", "\nint b = ;\n");
    Parser first(recording, options);
    Parser second(recording, options);
    ASSERT_TRUE(first.openFile("a.c"));
    ASSERT_TRUE(second.openFile("b.c"));
    EXPECT_THROW(recording.position(), std::logic_error);
    EXPECT_EQ(second.parse(), Parser::Accepted);
    EXPECT_EQ(first.parse(), Parser::Accepted);
    EXPECT_THROW(recording.position(), std::logic_error);
    EXPECT_EQ(errorList(), (std::vector<std::string>{"b.c(2):int b = ;", "a.c(1):int a = ;"}));
    EXPECT_EQ(recording.seen, (std::vector<std::string>{"b@b.c:1", "a@a.c:0", "c@a.c:2"}));
}

} // namespace
