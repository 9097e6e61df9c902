#include "reading/SvgReader.h"
#include "conversion/Console.h"
#include "ControlGroups.h"
#include "reading/TagRecords.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

TEST(ElementId, ReadsNodeIds) {
    TagRecord r;
    parseElementId(r, "S12l1r2w1h1x3y4|main.c|57");
    EXPECT_EQ(r.kind, 'S');
    EXPECT_EQ(r.number, 12);
    EXPECT_EQ(r.inputs, 1);
    EXPECT_EQ(r.outputs, 2);
    EXPECT_EQ(r.cell_w, 1);
    EXPECT_EQ(r.cell_h, 1);
    EXPECT_EQ(r.grid_x, 3);
    EXPECT_EQ(r.grid_y, 4);
    EXPECT_EQ(r.source_file, "main.c");
    EXPECT_EQ(r.source_line, 57);

    // An extracted constant carries one more part after the line; a START box carries no source tag.
    parseElementId(r, "C9l0r1w1h1x45y96|prog|12|p__vandor_ci3_0x10");
    EXPECT_EQ(r.source_file, "prog");
    EXPECT_EQ(r.source_line, 12);
    parseElementId(r, "A5l0r0w1h1x45y32");
    EXPECT_EQ(r.kind, 'A');
    EXPECT_EQ(r.grid_y, 32);
    EXPECT_EQ(r.source_file, "");
    EXPECT_EQ(r.source_line, 0);
}

TEST(ElementId, ReadsLinkIdsAndClearsTheSourceFile) {
    TagRecord r;
    parseElementId(r, "S3l0r0w1h1x0y0|a|0");
    parseElementId(r, "L7S12a1p1S13a0p2");
    EXPECT_EQ(r.kind, 0);
    EXPECT_EQ(r.link_no, 7);
    EXPECT_EQ(r.src_kind, 'S');
    EXPECT_EQ(r.src_no, 12);
    EXPECT_EQ(r.src_side, 1);
    EXPECT_EQ(r.src_port, 1);
    EXPECT_EQ(r.dst_kind, 'S');
    EXPECT_EQ(r.dst_no, 13);
    EXPECT_EQ(r.dst_side, 0);
    EXPECT_EQ(r.dst_port, 2);
    EXPECT_EQ(r.source_file, "");

    parseElementId(r, "L15L9a1p1S12a0p0");
    EXPECT_EQ(r.src_kind, 'L');
    EXPECT_EQ(r.src_no, 9);
    EXPECT_EQ(r.dst_no, 12);
}

TEST(SvgReader, AGroupIdSetsTheCurrentSourceFile) {
    Conversion model;
    startElement(model, "g");
    setAttribute(model, "id", "S3l0r0w1h1x0y0|a|0");
    EXPECT_EQ(model.current_source_file, "a");
    startElement(model, "g");
    setAttribute(model, "id", "L7S12a1p1S13a0p2");
    EXPECT_EQ(model.current_source_file, "");
}

TEST(SvgReader, HandsAClosedNodeGroupToTheBlockBuilder) {
    Conversion model = readDiagrams(
        {{"m_main.svg", "<g id=\"S3l1r1w1h1x2y5|main.c|12\"><rect x=\"10\" y=\"20\" width=\"80\" "
                        "height=\"30\"/><text>x = 1</text><text>ExprInstr</text></g>\n"}});
    EXPECT_EQ(model.current_source_file, "main.c");
    ASSERT_EQ(blocksOfType(model, "SubSystem").size(), 1u);
    const Element& block = model.elements[blocksOfType(model, "SubSystem")[0]];
    EXPECT_EQ(block.block->name, "ExprInstr");
    EXPECT_EQ(block.block->position, (std::array<int32_t, 4>{10, 20, 90, 50}));
    EXPECT_EQ(block.system, "m_main.svg");
    EXPECT_EQ(block.source_file, "main.c");
}

TEST(SvgReader, DeclareCommentsMakeDataStoreMemories) {
    Conversion model =
        readDiagrams({{"m_main.svg", "<!--declare,static,int,count-->\n<!DOCTYPE svg>\n<!--note-->\n"}});
    ASSERT_EQ(blocksOfType(model, "DataStoreMemory").size(), 1u);
    EXPECT_EQ(model.elements[0].block->data_store_name, "count");
    EXPECT_EQ(model.elements[0].system, "m_main.svg");
}

TEST(SvgReader, SyntaxErrorsGiveUpTheFileAndKeepWhatWasBuilt) {
    const std::string constant =
        nodeGroup("S3l0r1w1h1x0y0|m|1", "<rect x=\"1\" y=\"2\" width=\"30\" height=\"21\"/>", {"5", "Cste"});
    for (const char* broken : {"<rect x=\"\"/>\n", "<rect stroke-width=\"1\"/>\n"}) {
        std::ostringstream err;
        Conversion model;
        model.console = Console(err, err);
        model.system_names = {"m_main.svg"};
        model.svg_file_no = 1;
        EXPECT_EQ(readSvgText(model, groupLowering(), "<svg width=\"1\">\n" + constant + broken + constant + "</svg>\n"), 1);
        EXPECT_EQ(blocksOfType(model, "Constant").size(), 1u);
        EXPECT_NE(err.str().find("\nparse error\n"), std::string::npos) << err.str();
    }
}

TEST(SvgReader, ReadersOnTwoThreadsReadAtOnceAsOneReaderAlone) {
    // Each reader owns its scanner and parse state, so two conversions read at the same time come out as
    // each does alone; one reader also reads file after file as fresh readers do.
    std::string diagram = "<svg width=\"1\">\n";
    for (int i = 0; i < 200; ++i)
        diagram += nodeGroup(
            "S" + std::to_string(i) + "l0r1w1h1x0y" + std::to_string(i) + "|m|" + std::to_string(i + 1),
            "<rect x=\"1\" y=\"2\" width=\"30\" height=\"21\"/>", {std::to_string(i), "Cste"});
    diagram += forGroup("F1l0r0w1h1x1y1|m|1", 10, 20, "(i = 0)", "(i&lt;3)", "(((i))++)", "m_other.svg");
    diagram += "</svg>\n";
    auto read = [&](int files) {
        Conversion model;
        model.system_names = {"m_main.svg", "m_other.svg"};
        SvgReader reader;
        for (int file = 1; file <= files; ++file) {
            model.svg_file_no = file;
            EXPECT_EQ(reader.read(model, groupLowering(), diagram), 0);
            model.appendElement(Element());
        }
        return model;
    };
    Conversion alone = read(2);
    Conversion first;
    Conversion second;
    std::thread one([&] { first = read(2); });
    std::thread other([&] { second = read(2); });
    one.join();
    other.join();
    const std::string expected = writtenModel(alone);
    EXPECT_GT(blocksOfType(alone, "Constant").size(), 400u);
    EXPECT_EQ(writtenModel(first), expected);
    EXPECT_EQ(writtenModel(second), expected);
}

TEST(SvgReader, CompoundStatementGroupsGoToTheirBuilders) {
    struct Case {
        std::string group;
        const char* firstBlock;
    };
    const Case cases[] = {
        {ifGroup("S4l0r0w1h1x0y0|m|9", 10, 20, {{"If", {"a"}, "m_main_10.svg"}}), "If"},
        {switchGroup("S4l0r0w1h1x0y0|m|9", 10, 20, "k", {{{"case 1"}, "m_main_10.svg"}}), "SwitchCase"},
        {questionGroup("S4l0r1w1h1x0y0|m|9", 10, 20, "c", "1", "2"), "Switch"},
        {whileGroup("S4l0r0w1h1x0y0|m|9", 10, 20, "While", "i &lt; 3", "m_main_10.svg"), "SubSystem"},
        {whileGroup("S4l0r0w1h1x0y0|m|9", 10, 20, "Do While", "i &lt; 3", "m_main_10.svg"), "SubSystem"},
        {forGroup("S4l0r0w1h1x0y0|m|9", 10, 20, "(i = 0)", "(i&lt;3)", "(((i))++)", "m_main_10.svg"),
         "Constant"},
    };
    for (const Case& c : cases) {
        std::ostringstream out;
        Conversion model;
        model.system_names = {"m_main.svg"};
        model.svg_file_no = 1;
        model.console = Console(out, out);
        readSvgText(model, groupLowering(), c.group);
        ASSERT_FALSE(model.elements.empty()) << c.firstBlock;
        EXPECT_EQ(model.elements[0].block->block_type, c.firstBlock);
        EXPECT_EQ(model.console.warningCount(), 0) << out.str();
    }
}

TEST(SvgReader, NothingOfAnEarlierGroupLeaksIntoTheNext) {
    // The variable box leaves its name in record 4; the two-line comment after it never writes record 4,
    // whose text would otherwise become a third annotation and the group's label.
    const std::string variable =
        "<g id=\"P3l0r1w1h1x0y0|m|1\">\n<rect x=\"1\" y=\"2\" width=\"30\" height=\"21\" "
        "style=\"fill:white\"/><line x1=\"1\" y1=\"1\" x2=\"2\" y2=\"1\"/>\n"
        "<line x1=\"1\" y1=\"3\" x2=\"2\" y2=\"3\"/>\n<text>While</text>\n"
        "<text>CallVar</text>\n</g>\n";
    const std::string comment =
        "<g id=\"S4l0r0w1h1x0y0|m|2\">\n<rect x=\"10\" y=\"20\" width=\"60\" height=\"29\" "
        "style=\"fill:greenYellow;stroke:black\"/>\n<text x=\"1\" y=\"2\"><tspan x=\"1\" "
        "y=\"2\">first</tspan><tspan x=\"1\" y=\"3\">second</tspan></text>\n</g>\n";
    Conversion model = readDiagrams({{"m_main.svg", variable + comment}});
    std::vector<std::string> annotations;
    for (const Element& e : model.elements)
        if (e.kind == ANNOTATION)
            annotations.push_back(e.annotation->text);
    EXPECT_EQ(annotations, (std::vector<std::string>{"second", "first"}));
    EXPECT_EQ(blocksOfType(model, "DataStore").size(), 1u);
}

TEST(SvgReader, AQuotedValueIsEverythingUpToItsClosingQuote) {
    // Line feeds, a "<", a ">" and a zero byte are all part of the value.
    const std::string value("a\n<b>\0c", 8);
    SvgReader reader;
    ParsedDiagram parsed;
    reader.parse("<rect style=\"" + value + "\" x=\"1\"/>", parsed);
    std::vector<std::string> values;
    for (const ParsedDiagram::Call& call : parsed.calls())
        if (call.action == ParsedDiagram::Action::SetAttribute)
            values.emplace_back(call.second);
    EXPECT_EQ(values, (std::vector<std::string>{value, "1"}));
}

TEST(SvgReader, AClearedRecordIsANewOne) {
    // Every field a group's elements can set, for a node group and for a link group.
    for (const char* id : {"S12l1r2w1h1x3y4|main.c|57", "L7S12a1p1S13a0p2"}) {
        Conversion model;
        startElement(model, "g");
        setAttribute(model, "id", id);
        TagRecord& r = model.tagRecord(0);
        for (const char* tag : {"rect", "polygon", "ellipse", "line", "a", "text"}) {
            r.tag = tag;
            for (const char* name : {"x", "y", "width", "height", "style", "points", "cx", "cy", "rx", "ry",
                                     "x1", "y1", "x2", "y2", "xlink:href"})
                setAttribute(model, name, "7");
        }
        setElementText(model, "text");
        ASSERT_NE(r, TagRecord());
        r.clear();
        EXPECT_EQ(r, TagRecord()) << id;
    }
}

TEST(SvgReader, GroupsOfAnySizeAreRead) {
    std::string texts;
    for (int i = 0; i < 1500; ++i)
        texts += "<text>+</text>\n";
    Conversion model = readDiagrams(
        {{"m_main.svg", "<g id=\"S3l0r1w2h1x0y0|m|1\">\n<rect x=\"1\" y=\"2\" width=\"3\" height=\"4\"/>\n" +
                            texts + "<text>SUM</text>\n<text>Sum</text>\n</g>\n"}});
    ASSERT_EQ(blocksOfType(model, "Sum").size(), 1u);
    EXPECT_EQ(model.elements[0].block->inputs, std::string(1500, '+'));
}

// The tokens the parser was given, by name as its trace tells them; the attribute name handed on for the
// element (none when the tag does not parse) and what the scanner passed through.
struct Tokens {
    std::vector<std::string> names;
    std::string firstAttribute;
    std::string echoed;
};

Tokens tokensOf(const std::string& text) {
    SvgReader reader(true);
    ParsedDiagram parsed;
    reader.parse(text, parsed);
    Tokens tokens;
    for (const ParsedDiagram::Call& call : parsed.calls()) {
        if (call.action == ParsedDiagram::Action::SetAttribute && tokens.firstAttribute.empty())
            tokens.firstAttribute = call.first;
        else if (call.action == ParsedDiagram::Action::Echo)
            tokens.echoed += call.first;
    }
    const std::string_view trace = parsed.trace();
    // "Next token is 260 (TAG_ATTRIB)"
    const std::string mark = "Next token is ";
    for (size_t at = trace.find(mark); at != std::string::npos; at = trace.find(mark, at + 1)) {
        const size_t name = trace.find(" (", at) + 2;
        tokens.names.emplace_back(trace.substr(name, trace.find(")\n", name) - name));
    }
    return tokens;
}

TEST(SvgReader, KnownNamesAreTokensOfTheirOwnOnlyWhenWhole) {
    if (!SvgReader(true).tracing())
        GTEST_SKIP() << "standard error is the null device, so the reader does not trace";
    struct Case {
        const char* name;
        std::vector<std::string> tokens; // from the name up to the "="
        const char* first;               // the attribute name handed on; none when the tag does not parse
        const char* echoed;              // passed through by the scanner
    };
    const Case cases[] = {
        {"x", {"TAG_ATTRIB"}, "x", ""},
        {"x1", {"TAG_ATTRIB"}, "x1", ""},
        {"y2", {"TAG_ATTRIB"}, "y2", ""},
        {"x1b", {"TAG_ATTRIB", "IGNORE"}, "", ""},
        {"x3", {"TAG_ATTRIB"}, "x", "3"},
        {"cy", {"TAG_ATTRIB"}, "cy", ""},
        {"idx", {"IGNORE"}, "idx", ""},
        {"width", {"TAG_ATTRIB"}, "width", ""},
        {"widths", {"IGNORE"}, "widths", ""},
        {"points", {"TAG_ATTRIB"}, "points", ""},
        {"xlink:href", {"TAG_ATTRIB"}, "xlink:href", ""},
        {"xlink:", {"IGNORE"}, "xlink:", ""},
        {"xlink:hrefs", {"IGNORE"}, "xlink:hrefs", ""},
        {"rect", {"TAG_NAME"}, "", ""},
        {"rects", {"IGNORE"}, "rects", ""},
        {"ellipse", {"TAG_NAME"}, "", ""},
        {"stroke", {"IGNORE"}, "stroke", ""},
    };
    for (const Case& c : cases) {
        Tokens tokens = tokensOf(std::string("<g ") + c.name + "=\"1\"/>");
        ASSERT_GE(tokens.names.size(), 3u) << c.name;
        EXPECT_EQ(tokens.names[1], "TAG_NAME");
        std::vector<std::string> named(tokens.names.begin() + 2,
                                       std::find(tokens.names.begin() + 2, tokens.names.end(), "'='"));
        EXPECT_EQ(named, c.tokens) << c.name;
        EXPECT_EQ(tokens.firstAttribute, c.first) << c.name;
        EXPECT_EQ(tokens.echoed, c.echoed) << c.name;
    }
}

// The reader's trace of a small diagram, and of one that the parser gives up on an empty attribute value
// (popping every state), is exactly the golden text. TOLVERN_WRITE_GOLDEN=1 rewrites the golden files
// after a change of the grammar.
TEST(SvgReader, TraceIsTheGoldenText) {
    if (!SvgReader(true).tracing())
        GTEST_SKIP() << "standard error is the null device, so the reader does not trace";
    const std::string folder = std::string(FIXTURE_DIR) + "/tolvern/trace/";
    for (const char* name : {"accepted", "refused"}) {
        SvgReader reader(true);
        ParsedDiagram parsed;
        reader.parse(readFile(folder + name + ".svg"), parsed);
        if (std::getenv("TOLVERN_WRITE_GOLDEN"))
            writeFile(folder + name + ".trace", parsed.trace());
        EXPECT_EQ(parsed.trace(), readFile(folder + name + ".trace")) << name;
    }
}

// A reader keeps one trace for all its files: each file's trace is the one a reader of its own gives.
TEST(SvgReader, EachFileOfAReaderIsTracedAsIfReadAlone) {
    if (!SvgReader(true).tracing())
        GTEST_SKIP() << "standard error is the null device, so the reader does not trace";
    const std::string folder = std::string(FIXTURE_DIR) + "/tolvern/trace/";
    SvgReader reader(true);
    ParsedDiagram parsed;
    for (const char* name : {"refused", "accepted", "refused"}) {
        reader.parse(readFile(folder + name + ".svg"), parsed);
        SvgReader alone(true);
        ParsedDiagram own;
        alone.parse(readFile(folder + name + ".svg"), own);
        EXPECT_EQ(parsed.trace(), own.trace()) << name;
    }
}

// The reader that traces nothing reads the grammar by hand: for every text, whole or broken anywhere, it
// must make the calls, in the order, and give the result that the traced parser (bison's) does.
TEST(SvgReader, UntracedParseMakesTheCallsOfTheTracedParse) {
    if (!SvgReader(true).tracing())
        GTEST_SKIP() << "standard error is the null device, so the reader does not trace";
    auto compare = [](const std::string& text) {
        SvgReader tracing(true);
        SvgReader plain(false);
        ParsedDiagram traced;
        ParsedDiagram untraced;
        tracing.parse(text, traced);
        plain.parse(text, untraced);
        ASSERT_EQ(untraced.result(), traced.result()) << text;
        ASSERT_EQ(untraced.calls().size(), traced.calls().size()) << text;
        for (size_t i = 0; i < traced.calls().size(); ++i) {
            const ParsedDiagram::Call& u = untraced.calls()[i];
            const ParsedDiagram::Call& t = traced.calls()[i];
            ASSERT_TRUE(u.action == t.action && u.first == t.first && u.second == t.second)
                << "call " << i << " of " << text;
        }
    };
    const std::string diagram =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"630\" height=\"521\">\n"
        "<g id=\"A3315l0r0w1h1x45y32\">\n"
        "<rect x=\"52\" y=\"37\" rx=\"5\" style=\"fill:white\"/>\n"
        "<text x=\"67\" y=\"48\" data-x=\"1\">START</text>\n"
        "</g>\n"
        "<!--declare,auto,int,low_15-->\n"
        "<g id=\"S3317l0r1w1h1x135y96|big|1074\"><line x1=\"1\" y1=\"2\" x2=\"3\" y2=\"4\"></line>"
        "<unknown a=\"b\"><polygon points=\"1,2 3,4\"/></unknown></g>\n"
        "</svg>\n";
    compare(diagram);
    // Broken at every byte: cut off there, or without that byte.
    for (size_t cut = 0; cut < diagram.size(); ++cut) {
        compare(diagram.substr(0, cut));
        compare(diagram.substr(0, cut) + diagram.substr(cut + 1));
    }
    // What a diagram never holds: tags out of place, values without quotes or empty, an instruction that
    // ends as an element, elements nested past the limit.
    const std::vector<std::string> texts = {
        "", "text only", "</g>", "<g></g></g>", "<g>", "<g/ >", "<g x=1/>", "<g x=\"\"/>", "<g x \"1\"/>",
        "<?xml a=\"1\"/>", "<?xml a=\"1\"?", "<g?>", "<!>", "<!-- a -- b -->", "<!-->", "<g></text>",
        "<text>a<b>c</b>d</text>", "<g><?xml?></g>", "<g>< /g>", "<1g/>", "<g x=\"1\" x=\"2\"/>",
        "<a:b c:d=\"1\"/>", std::string(70, '<') + "g", "<g " + std::string(300, ' ') + "/>",
    };
    for (const std::string& text : texts)
        compare(text);
    // Texts strung together at random from the pieces the scanner tells apart: known and unknown names,
    // names that run on into others, every byte a tag treats alike, a NUL byte.
    const std::vector<std::string> pieces = {
        "<", ">", "/", "=", "?", "!", "\"", " ", "\t", "\n", "\r", "-", "1", "A", ":", "\xc3\xa9",
        std::string(1, '\0'), "a", "g", "text", "texts", "line", "x", "x1", "x1y", "xlink:href", "xlink:",
        "xlink:hrefs", "a::b", "id", "style", "polygon", "ellipse", "<!--", "-->", "<g id=\"", "\"/>", "</g>",
        "<?xml ", "?>", "<text>", "</text>",
    };
    std::mt19937 random(20261217);
    for (int n = 0; n < 4000; ++n) {
        std::string text;
        for (int k = static_cast<int>(random() % 24); k > 0; --k)
            text += pieces[random() % pieces.size()];
        compare(text);
    }
    std::string nested;
    for (int depth = MAX_ELEMENT_DEPTH - 1; depth <= MAX_ELEMENT_DEPTH + 1; ++depth) {
        nested.clear();
        for (int i = 0; i < depth; ++i)
            nested += "<g id=\"" + std::to_string(i) + "\">";
        for (int i = 0; i < depth; ++i)
            nested += "</g>";
        compare(nested);
    }
}

// The reader lowers nothing itself: each group goes to the handler it is given as the group closes, an
// inner group before the one around it, and so do the declare comments, with the values they carry; the
// model holds no element the handler did not make.
TEST(SvgReader, HandsEachClosedGroupAndDeclareCommentToItsHandler) {
    struct Recording : DiagramGroupHandler {
        LoweredGroup groupClosed(Conversion& model) override {
            told.push_back("group " + model.tagRecord(0).tag + " of " + std::to_string(model.svg_tag_cnt));
            return {};
        }
        void variableDeclared(Conversion&, const std::string& name, const std::string& storage,
                              const std::string& type, const std::string& dimensions,
                              const std::string& zeroValue) override {
            told.push_back("declared " + storage + " " + type + " " + name + " " + dimensions + " " + zeroValue);
        }
        void initialiserClosed(Conversion&, const std::string& name) override {
            told.push_back("initialised " + name);
        }
        std::vector<std::string> told;
    } recording;
    Conversion model;
    const std::string diagram = "<svg width=\"1\">\n<!--declare,static,int,t,[3]-->\n"
                                "<g id=\"A1l0r0w1h1x45y32\">\n<rect x=\"1\" y=\"2\" width=\"3\" height=\"4\"/>\n"
                                "<g><text x=\"1\" y=\"2\">inner</text></g>\n<text x=\"1\" y=\"2\">START</text>\n</g>\n"
                                "<!--initialized,t-->\n</svg>\n";
    EXPECT_EQ(readSvgText(model, recording, diagram), 0);
    EXPECT_EQ(recording.told, (std::vector<std::string>{"declared static int t [3] zeros(1,3)", "group g of 2",
                                                        "group g of 3", "initialised t"}));
    EXPECT_TRUE(model.elements.empty());
}

} // namespace
