#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

const std::string RECT = "<rect x=\"52\" y=\"101\" width=\"30\" height=\"21\" style=\"fill:yellow\"/>";

// A call box: the outer and header boxes, the name, two bars, then a port and a value cell per argument.
std::string callGroup(const std::string& id, const std::string& name,
                      const std::vector<std::string>& arguments) {
    const int height = 21 * static_cast<int>(arguments.size() + 1);
    std::string box = "<rect x=\"52\" y=\"101\" width=\"120\" height=\"" + std::to_string(height) +
                      "\" style=\"fill:white\"/>\n<rect x=\"52\" y=\"101\" width=\"120\" height=\"21\" "
                      "style=\"fill:yellow\"/>\n<text>" +
                      name +
                      "</text>\n<line x1=\"1\" y1=\"1\" x2=\"1\" y2=\"2\"/>\n"
                      "<line x1=\"3\" y1=\"1\" x2=\"3\" y2=\"2\"/>";
    for (size_t i = 0; i < arguments.size(); ++i)
        box += "\n<rect x=\"52\" y=\"1\" width=\"45\" height=\"21\" style=\"fill:lightGreen\"/>\n<rect "
               "x=\"97\" y=\"1\" "
               "width=\"75\" height=\"21\" style=\"fill:white\"/>\n<text>Param " +
               std::to_string(i + 1) + "</text>\n<text>" + arguments[i] + "</text>";
    return nodeGroup(id, box, {"CallFx"});
}

struct BlockCase {
    const char* what;
    std::string group;
    const char* type;
    const char* name;
};

TEST(BlockGroupBuilder, MakesOneBlockPerNode) {
    const std::string ellipse =
        "<ellipse cx=\"157.5\" cy=\"111.5\" rx=\"15\" ry=\"10.5\" style=\"fill:white\"/>";
    const BlockCase cases[] = {
        {"constant", nodeGroup("S3l0r1w1h1x0y0|m|1", RECT, {"5", "Cste"}), "Constant", "Constant"},
        {"variable", nodeGroup("S3l0r1w1h1x0y0|m|1", RECT, {"speed", "CallVar"}), "DataStore", "DataStore"},
        {"unary minus", nodeGroup("S3l1r1w1h1x0y0|m|1", RECT, {"-", "Uminus"}), "Gain", "Gain"},
        {"addition", nodeGroup("S3l2r1w1h1x0y0|m|1", ellipse, {"+", "Add"}), "Sum", "Sum"},
        {"division", nodeGroup("S3l2r1w1h1x0y0|m|1", ellipse, {"/", "Div"}), "Product", "Product"},
        {"logic", nodeGroup("S3l2r1w1h1x0y0|m|1", ellipse, {"&amp;&amp;", "AndAnd"}), "Logic", "Logic"},
        {"comparison", nodeGroup("S3l2r1w1h1x0y0|m|1", ellipse, {"!=", "NotEqual"}), "RelationalOperator",
         "RelationalOperator"},
        {"return", nodeGroup("R3l1r0w2h1x0y0|m|1", RECT, {"return", "Return"}), "Outport", "Out"},
        {"unknown caption", nodeGroup("S3l1r1w1h1x0y0|m|1", RECT, {"sizeof", "SizeOf"}), "SubSystem",
         "SizeOf"},
        {"abs", nodeGroup("S3l1r1w1h1x0y0|m|1", RECT, {"|u|", "CallFx"}), "SubSystem", "CallFx"},
    };
    for (const BlockCase& c : cases) {
        Conversion model = readDiagrams({{"m_main.svg", c.group}});
        ASSERT_EQ(model.elements.size(), 2u) << c.what;
        EXPECT_EQ(model.elements[0].block->block_type, c.type) << c.what;
        EXPECT_EQ(model.elements[0].block->name, c.name) << c.what;
        EXPECT_FALSE(model.elements[0].generated) << c.what;
    }
}

TEST(BlockGroupBuilder, ReadsTheNodeTexts) {
    Conversion model = readDiagrams(
        {{"m_main.svg", nodeGroup("S3l0r1w1h1x0y0|m|7", RECT, {"5", "Cste"}) +
                            nodeGroup("S4l2r1w2h1x0y0|m|7", RECT, {"+", "-", "SUM", "Sum"}) +
                            nodeGroup("S5l1r1w1h1x0y0|m|7", RECT, {"-", "Uminus"}) +
                            nodeGroup("S6l1r1w3h1x0y0|m|7", RECT, {"(unsigned char)", "Cast"}) +
                            nodeGroup("S7l1r1w3h1x0y0|m|7", RECT, {"(signed char)", "Cast"}) +
                            nodeGroup("S8l2r1w1h1x0y0|m|7", RECT, {"!=", "NotEqual"}) +
                            nodeGroup("S9l2r1w1h1x0y0|m|7", RECT, {"&amp;", "And"}) +
                            nodeGroup("S10l3r1w2h1x0y0|m|7",
                                      "<polygon points=\"97,101 97,122 172,111\" style=\"fill:white\"/>",
                                      {"\xC3\x97", "\xC3\x97", "\xC3\xB7", "Product"}) +
                            nodeGroup("R11l1r0w2h1x0y0|m|7", RECT, {"return", "Return"})}});
    const Element* constant = blockNamed(model, "Constant");
    ASSERT_TRUE(constant);
    EXPECT_EQ(constant->block->value, "5");
    EXPECT_EQ(constant->block->position, (std::array<int32_t, 4>{52, 101, 82, 122}));
    EXPECT_EQ(constant->block->node_kind, 'S');
    EXPECT_EQ(constant->block->node_no, 3);
    EXPECT_EQ(constant->block->src_line, 7);
    EXPECT_EQ(blockNamed(model, "Sum")->block->inputs, "+-");
    EXPECT_EQ(blockNamed(model, "Gain")->block->typeTexts->gain, "-1");
    EXPECT_EQ(blockNamed(model, "DataTypeConversion")->block->typeTexts->out_data_type, "uint8");
    // A cast to signed char converts as one to char does.
    EXPECT_EQ(blockNamed(model, "DataTypeConversion#2")->block->typeTexts->out_data_type, "int8");
    EXPECT_EQ(blockNamed(model, "RelationalOperator")->block->typeTexts->operator_name, "~=");
    // C's & computes on every bit: a Bitwise Operator block, not a Logic one.
    EXPECT_EQ(blockNamed(model, "Bitwise Operator")->block->block_type, "Reference");
    EXPECT_EQ(blockNamed(model, "Bitwise Operator")->block->typeTexts->operator_name, "AND");
    const Element* product = blockNamed(model, "Product");
    ASSERT_TRUE(product);
    EXPECT_EQ(product->block->inputs, "**/");
    EXPECT_EQ(product->block->position, (std::array<int32_t, 4>{97, 101, 172, 122}));
    EXPECT_TRUE(blockNamed(model, "Out"));
}

TEST(BlockGroupBuilder, CallsGetArgumentBlocksAndLines) {
    Conversion model =
        readDiagrams({{"m_main.svg", callGroup("S3l0r1w3h3x0y0|m|4", "f", {"3", "&amp;x"})}});
    const Element* call = blockNamed(model, "f");
    ASSERT_TRUE(call);
    EXPECT_EQ(call->block->block_type, "SubSystem");
    EXPECT_EQ(call->block->ports[IN_PORTS], 2);
    EXPECT_EQ(call->block->position, (std::array<int32_t, 4>{112, 101, 232, 164}));
    EXPECT_EQ(call->x_shift, 60);
    EXPECT_EQ(call->block->callee, "f");

    const Element* three = blockNamed(model, "Constant");
    ASSERT_TRUE(three);
    EXPECT_EQ(three->block->value, "3");
    EXPECT_EQ(three->block->port, 1);
    // It feeds the call through an output of its own.
    EXPECT_EQ(three->block->ports[OUT_PORTS], 1);
    EXPECT_EQ(three->block->position, (std::array<int32_t, 4>{52, 106, 82, 126}));
    EXPECT_TRUE(three->generated);
    const Element* variable = blockNamed(model, "DataStore");
    ASSERT_TRUE(variable);
    EXPECT_EQ(variable->block->block_type, "DataStoreRead");
    EXPECT_EQ(variable->block->data_store_name, "&x");
    EXPECT_EQ(variable->block->position, (std::array<int32_t, 4>{52, 137, 82, 157}));

    const std::vector<const Element*> lines = linesOf(model);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]->line->src_block, "DataStore");
    EXPECT_EQ(lines[1]->line->dst_block, "f");
    EXPECT_EQ(lines[1]->line->dst_port, 2);
}

TEST(BlockGroupBuilder, ArgumentsAreTheTextsAfterTheirPortLabels) {
    // An argument that merely contains "Param" is no port label; a call takes any number of arguments, and
    // an argument that calls a function is a subsystem computing it.
    std::vector<std::string> arguments{"getParam(k)"};
    for (int i = 2; i <= 12; ++i)
        arguments.push_back("a" + std::to_string(i));
    Conversion model = readDiagrams({{"m_main.svg", callGroup("S3l0r1w3h3x0y0|m|4", "g", arguments)}});
    ASSERT_TRUE(blockNamed(model, "g"));
    EXPECT_EQ(blockNamed(model, "g")->block->ports[IN_PORTS], 12);
    ASSERT_TRUE(blockNamed(model, "getParam"));
    EXPECT_EQ(blockNamed(model, "getParam")->block->callee, "getParam");
    EXPECT_EQ(blockNamed(model, "getParam")->system.str(),
              blockNamed(model, "Operand\\nSubsystem")->block->system_key.str());
    EXPECT_EQ(blockNamed(model, "DataStore")->block->data_store_name, "k");
    EXPECT_EQ(blockNamed(model, "DataStore#12")->block->data_store_name, "a12");
    // The twelve arguments, and inside the first one the read of k into the call and the call's result.
    EXPECT_EQ(linesOf(model).size(), 14u);
}

TEST(BlockGroupBuilder, SomeNodesBuildNothing) {
    const std::string ignored[] = {
        callGroup("S3l0r0w3h3x0y0|m|4", "printf", {"\"%d\"", "x"}),
        nodeGroup("S3l0r0w1h1x0y0|m|4", RECT, {"break", "Break"}),
    };
    for (const std::string& group : ignored) {
        Conversion model = readDiagrams({{"m_main.svg", group}});
        EXPECT_EQ(model.elements.size(), 1u);
    }
}

TEST(BlockGroupBuilder, ArrayElementsBecomeSubsystems) {
    Conversion model =
        readDiagrams({{"m_main.svg", nodeGroup("S3l0r1w1h1x0y0|m|4", RECT, {"a[i]", "CallVar"})}});
    const Element* element = blockNamed(model, "a[i]");
    ASSERT_TRUE(element);
    EXPECT_EQ(element->block->block_type, "SubSystem");
    EXPECT_EQ(element->block->system_key, "a[i]");
    EXPECT_EQ(element->block->data_store_name, "");
}

TEST(BlockGroupBuilder, CommentBoxesBecomeAnnotations) {
    const std::string box =
        "<rect x=\"42\" y=\"83\" width=\"96\" height=\"42\" style=\"fill:greenYellow;stroke:black\"/>";
    Conversion model =
        readDiagrams({{"m_main.svg", nodeGroup("S2l0r0w1h1x0y0|m|3", box, {"one", "two", "three"})}});
    ASSERT_EQ(model.elements.size(), 4u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(model.elements[i].kind, ANNOTATION);
        EXPECT_EQ(model.elements[i].annotation->x, 102);
    }
    EXPECT_EQ(model.elements[0].annotation->text, "three");
    EXPECT_EQ(model.elements[0].annotation->y, 83 + 13 * 4);
    EXPECT_EQ(model.elements[2].annotation->text, "one");
    EXPECT_EQ(model.elements[2].annotation->y, 83 + 13 * 2);
}

TEST(BlockGroupBuilder, NamesAreUniqueOverTheModel) {
    const std::string out = nodeGroup("R3l1r0w2h1x0y0|m|1", RECT, {"return", "Return"});
    Conversion model = readDiagrams({{"m_main.svg", out}, {"m_f.svg", out}});
    EXPECT_TRUE(blockNamed(model, "Out"));
    EXPECT_TRUE(blockNamed(model, "Out#2"));
}

} // namespace
