// C's integer arithmetic in a model whose blocks compute in double: the conversions the pass puts where C
// rounds a quotient toward zero, wraps unsigned arithmetic or cuts a stored value to its variable's type,
// and none where the model already computes what C does.
#include "lowering/IntegerArithmetic.h"
#include "tree/StatementTree.h"

#include "lowering/BlockFactory.h"
#include "MdlReader.h"
#include "TestSupport.h"

#include <array>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>

namespace {

const char* const FUNCTION = "m_f.svg";

// One function's diagram with the variables it declares, built block by block.
class Diagram {
public:
    Diagram() { model_.system_names.push_back(FUNCTION); }

    void declare(const std::string& name, const std::string& type) {
        Conversion::Declaration d;
        d.diagram = FUNCTION;
        d.name = name;
        d.type = type;
        model_.declarations.push_back(d);
    }

    // A read of a variable, a number, an operator over blocks, a store and the function's output, each
    // with the ports the builders give it, named as the test names it.
    size_t read(const std::string& variable) {
        const size_t at = add("DataStoreRead", "read " + variable, {0, 1});
        model_.elements[at].block->data_store_name = variable;
        return at;
    }
    size_t number(const std::string& value) {
        const size_t at = add("Constant", "number " + value, {0, 1});
        model_.elements[at].block->value = value;
        return at;
    }
    size_t apply(const std::string& type, const std::string& signs, const std::vector<size_t>& operands,
                 const std::string& name) {
        const size_t at = add(type, name, {static_cast<int32_t>(operands.size()), 1});
        model_.elements[at].block->inputs = signs;
        for (size_t k = 0; k < operands.size(); ++k)
            addLine(model_, operands[k], at, 1, static_cast<int32_t>(k) + 1);
        return at;
    }
    void store(const std::string& variable, size_t value) {
        const size_t write = add("DataStoreWrite", "write " + variable, {1, 0});
        model_.elements[write].block->data_store_name = variable;
        addLine(model_, value, write, 1, 1);
    }
    // Numbers that feed nothing, so that the function's diagram holds `count` more elements.
    void pad(int count) {
        for (int k = 0; k < count; ++k)
            number(std::to_string(1000 + k));
    }
    void output(size_t value) {
        const size_t out = add("Outport", "Out", {1, 0});
        model_.elements[out].block->port = 1;
        addLine(model_, value, out, 1, 1);
    }

    // Ends the diagram's file and runs the pass once.
    Conversion& converted() {
        if (!converted_) {
            model_.appendElement(Element());
            StatementTree tree(model_);
            keepIntegerArithmetic(model_, tree);
            converted_ = true;
        }
        return model_;
    }

    Conversion& model() { return model_; }

    // Each conversion as "<what feeds it> -> <type> -> <what it feeds>", after the pass.
    std::vector<std::string> conversions() {
        converted();
        std::vector<std::string> found;
        for (size_t c : blocksOfType(model_, "DataTypeConversion")) {
            const std::string& name = model_.elements[c].block->name;
            std::string from, to;
            for (const Element* l : linesOf(model_)) {
                if (l->line->dst_block == name)
                    from = l->line->src_block;
                if (l->line->src_block == name)
                    to += (to.empty() ? "" : ", ") + l->line->dst_block + ":" + std::to_string(l->line->dst_port);
            }
            found.push_back(from + " -> " + model_.elements[c].block->typeTexts->out_data_type.str() +
                            " -> " + to);
        }
        return found;
    }

private:
    size_t add(const std::string& type, const std::string& name, std::array<int32_t, 2> ports) {
        Element e;
        e.kind = BLOCK;
        e.system = FUNCTION;
        e.generated = true;
        e.block->block_type = type;
        e.block->name = name;
        e.block->ports[IN_PORTS] = ports[0];
        e.block->ports[OUT_PORTS] = ports[1];
        row_ += 40;
        e.block->position = {100, row_, 130, row_ + 20};
        return model_.appendElement(e);
    }

    Conversion model_;
    int32_t row_ = 0;
    bool converted_ = false;
};

struct ArithmeticCase {
    const char* name;
    // Declarations, then the statement built over them.
    std::vector<std::pair<std::string, std::string>> declared;
    void (*build)(Diagram&);
    std::vector<std::string> conversions;
};

void PrintTo(const ArithmeticCase& c, std::ostream* out) {
    *out << c.name;
}

class IntegerArithmetic : public ::testing::TestWithParam<ArithmeticCase> {};

TEST_P(IntegerArithmetic, ConvertsWhereCConverts) {
    Diagram d;
    for (const auto& [name, type] : GetParam().declared)
        d.declare(name, type);
    GetParam().build(d);
    EXPECT_EQ(d.conversions(), GetParam().conversions);
    EXPECT_EQ(modelProblems(writtenModel(d.converted())), std::vector<std::string>());
}

// What feeds an input is found among a small system's elements at each question, and filed once for a
// system of many: the same statement in a diagram of many more elements is converted alike.
TEST_P(IntegerArithmetic, ConvertsAlikeInADiagramOfManyElements) {
    Diagram d;
    for (const auto& [name, type] : GetParam().declared)
        d.declare(name, type);
    d.pad(40);
    GetParam().build(d);
    EXPECT_EQ(d.conversions(), GetParam().conversions);
}

const ArithmeticCase CASES[] = {
    {"AnIntQuotientIsRoundedTowardZero",
     {{"x", "int"}},
     [](Diagram& d) { d.output(d.apply("Product", "*/", {d.read("x"), d.number("8")}, "Product")); },
     {"Product -> int32 -> Out:1"}},
    {"AQuotientOfADoubleIsNot",
     {{"x", "double"}, {"n", "int"}},
     [](Diagram& d) { d.output(d.apply("Product", "*/", {d.read("x"), d.read("n")}, "Product")); },
     {}},
    {"AQuotientByADoubleNumberIsNot",
     {{"n", "int"}},
     [](Diagram& d) { d.output(d.apply("Product", "*/", {d.read("n"), d.number("2.0")}, "Product")); },
     {}},
    {"AQuotientThroughACastToDoubleIsNot",
     {{"n", "int"}},
     [](Diagram& d) {
         const size_t cast = d.apply("DataTypeConversion", "", {d.read("n")}, "Cast");
         d.model().elements[cast].block->typeTexts->out_data_type = "double";
         d.output(d.apply("Product", "*/", {cast, d.number("3")}, "Product"));
     },
     {"read n -> double -> Product:1"}},
    {"AnIntDividingAnUnsignedIsConvertedFirst",
     {{"u", "unsigned int"}, {"n", "int"}},
     [](Diagram& d) { d.output(d.apply("Product", "*/", {d.read("u"), d.read("n")}, "Product")); },
     {"read n -> uint32 -> Product:2", "Product -> uint32 -> Out:1"}},
    {"AnUnsignedRemainderOfANegativeNumber",
     {{"u", "unsigned"}},
     [](Diagram& d) {
         const size_t rem = d.apply("Math", "", {d.number("-7"), d.read("u")}, "Remainder");
         d.model().elements[rem].block->typeTexts->operator_name = "rem";
         d.output(rem);
     },
     {"number -7 -> uint32 -> Remainder:1"}},
    {"ACharQuotientComputesAsAnInt",
     {{"c", "char"}},
     [](Diagram& d) { d.output(d.apply("Product", "*/", {d.read("c"), d.number("3")}, "Product")); },
     {"Product -> int32 -> Out:1"}},
    {"UnsignedArithmeticWraps",
     {{"a", "unsigned"}, {"b", "unsigned"}},
     [](Diagram& d) { d.output(d.apply("Sum", "+-", {d.read("a"), d.read("b")}, "Sum")); },
     // Its first input a double, the sum computes exactly rather than saturating in uint32.
     {"read a -> double -> Sum:1", "Sum -> uint32 -> Out:1"}},
    {"IntArithmeticIsLeftAlone",
     {{"a", "int"}, {"b", "short"}},
     [](Diagram& d) {
         d.output(d.apply("Sum", "+-", {d.apply("Product", "**", {d.read("a"), d.read("b")}, "Product"),
                                        d.number("1")},
                          "Sum"));
     },
     {}},
    {"AValueStoredIntoACharWraps",
     {{"c", "char"}},
     [](Diagram& d) { d.store("c", d.apply("Sum", "++", {d.read("c"), d.number("65")}, "Sum")); },
     {"Sum -> int8 -> write c:1"}},
    // A block whose inputs share one narrow type computes and saturates in it; C computes in int.
    {"ASumOfUnsignedCharsComputesInInt",
     {{"a", "unsigned char"}, {"b", "unsigned char"}},
     [](Diagram& d) { d.output(d.apply("Sum", "+-", {d.read("a"), d.read("b")}, "Sum")); },
     {"read a -> int32 -> Sum:1", "read b -> int32 -> Sum:2"}},
    {"AFloatVariableStoresAFloat",
     {{"f", "float"}, {"x", "double"}},
     [](Diagram& d) { d.store("f", d.read("x")); },
     {"read x -> single -> write f:1"}},
    // A store keeps the type of what was written, so a short given a char takes its own type.
    {"ACharOrANumberItHoldsIsStoredAsItIsAndAShortTakesItsOwnType",
     {{"c", "char"}, {"d", "char"}, {"s", "short"}},
     [](Diagram& d) {
         d.store("c", d.read("d"));
         d.store("d", d.number("-128"));
         d.store("s", d.read("c"));
     },
     {"read c -> int16 -> write s:1"}},
    {"ADoubleStoredIntoAnIntIsRoundedTowardZero",
     {{"i", "int"}, {"x", "double"}},
     [](Diagram& d) { d.store("i", d.apply("Product", "**", {d.read("x"), d.number("2")}, "Product")); },
     {"Product -> int32 -> write i:1"}},
    // The Bitwise Operator block computes on inputs of one integer type: C's, and a double again after it.
    {"ABitwiseOperatorTakesItsOperandsInCsType",
     {{"i", "int"}, {"c", "char"}},
     [](Diagram& d) { d.output(d.apply("Reference", "", {d.read("i"), d.read("c")}, "Bitwise")); },
     {"read i -> int32 -> Bitwise:1", "read c -> int32 -> Bitwise:2", "Bitwise -> double -> Out:1"}},
    {"AnUnsignedOperandMakesABitwiseOperatorUnsigned",
     {{"u", "unsigned"}},
     [](Diagram& d) { d.output(d.apply("Reference", "", {d.read("u"), d.number("-1")}, "Bitwise")); },
     {"read u -> uint32 -> Bitwise:1", "number -1 -> uint32 -> Bitwise:2", "Bitwise -> double -> Out:1"}},
    {"AQuotientOfABitwiseResultIsAnIntegerOne",
     {{"i", "int"}},
     [](Diagram& d) {
         d.output(d.apply("Product", "*/",
                          {d.apply("Reference", "", {d.read("i"), d.number("7")}, "Bitwise"), d.number("2")},
                          "Quotient"));
     },
     {"read i -> int32 -> Bitwise:1", "number 7 -> int32 -> Bitwise:2", "Bitwise -> double -> Quotient:1",
      "Quotient -> int32 -> Out:1"}},
    {"AnIntStoredIntoAnUnsignedWraps",
     {{"u", "unsigned"}, {"i", "int"}},
     [](Diagram& d) { d.store("u", d.read("i")); },
     {"read i -> uint32 -> write u:1"}},
    {"AValueOfTheFileStoredIntoAnIntIsTakenAsAnInt",
     {{"i", "int"}},
     [](Diagram& d) { d.store("i", d.read("global")); },
     {}},
    // The store a return inside a loop writes holds the function's result, as the converter recorded it
    // when it made the store: also where a variable of the file that no function uses bears its name. A
    // store only named so is a variable of no known type.
    {"TheStoreOfTheResultTakesTheResultTypeNotThatOfAVariableOfItsName",
     {{"x", "double"}},
     [](Diagram& d) {
         d.model().resultTypes["m_f"] = "int";
         d.model().fileScopeTypes["function_result"] = "unsigned char";
         d.model().resultStores.emplace("function_result", FUNCTION);
         d.store("function_result", d.read("x"));
     },
     {"read x -> int32 -> write function_result:1"}},
    {"AStoreOnlyNamedLikeTheResultIsNoResult",
     {{"x", "double"}},
     [](Diagram& d) {
         d.model().resultTypes["m_f"] = "int";
         const size_t x = d.read("x");
         d.store("function_result", x);
         d.store("function_result_2", x);
     },
     {}},
    {"AnUnsignedComparedWithAnIntComparesItAsUnsigned",
     {{"u", "unsigned"}, {"i", "int"}},
     [](Diagram& d) {
         d.output(d.apply("RelationalOperator", "", {d.read("u"), d.read("i")}, "Relation"));
     },
     {"read i -> uint32 -> Relation:2"}},
    {"AnUnsignedComparedWithANumberIsNotConverted",
     {{"u", "unsigned"}},
     [](Diagram& d) {
         d.output(d.apply("RelationalOperator", "", {d.read("u"), d.number("5")}, "Relation"));
     },
     {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, IntegerArithmetic, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<ArithmeticCase>& info) { return info.param.name; });

struct NumberCase {
    const char* type;
    const char* number;
    const char* stored;
};

// A number stored into a variable whose type does not hold it is written as C converts it: a number stays
// a constant, which a static variable's initial value must be.
TEST(IntegerArithmetic, ANumberIsStoredAsCConvertsIt) {
    const NumberCase cases[] = {
        {"unsigned char", "300", "44"}, {"char", "200", "-56"},      {"short", "40000", "-25536"},
        {"int", "2.7", "2"},            {"int", "-2.7", "-2"},       {"unsigned", "-1", "4294967295"},
        {"char", "-128", "-128"},       {"unsigned short", "65535", "65535"},
    };
    for (const NumberCase& c : cases) {
        Diagram d;
        d.declare("v", c.type);
        const size_t number = d.number(c.number);
        d.store("v", number);
        EXPECT_EQ(d.conversions(), std::vector<std::string>()) << c.type << " " << c.number;
        EXPECT_EQ(d.model().elements[number].block->value, c.stored) << c.type << " " << c.number;
    }
}

// The text another program reads: a conversion rounds toward zero and wraps, and names its type in the form
// of the file's version and in the form of later versions.
TEST(IntegerArithmeticModel, WritesTheConversionAfterTheQuotient) {
    Diagram d;
    d.declare("x", "int");
    d.output(d.apply("Product", "*/", {d.read("x"), d.number("8")}, "Product"));
    const std::string model = writtenModel(d.converted());
    EXPECT_NE(model.find("        Block {\n"
                         "          BlockType                  DataTypeConversion\n"
                         "          Name                       \"Conversion\"\n"
                         "          Ports                      [1, 1]\n"
                         "          SampleTime                 \"-1\"\n"
                         "          Position                   [140, 120, 170, 140]\n"
                         "          RndMeth                    \"Zero\"\n"
                         "          SaturateOnIntegerOverflow  off\n"
                         "          OutDataTypeMode            \"int32\"\n"
                         "          OutDataTypeStr             \"int32\"\n"
                         "        }\n"),
              std::string::npos)
        << model;
    EXPECT_NE(model.find("        Line {\n"
                         "          SrcBlock                   \"Product\"\n"
                         "          SrcPort                    1\n"
                         "          Points                     []\n"
                         "          DstBlock                   \"Conversion\"\n"
                         "          DstPort                    1\n"
                         "        }\n"),
              std::string::npos)
        << model;
}

// `a / b * c` divides before it multiplies: the quotient of the factors up to the division is rounded on
// its own, and the rest multiplies it.
TEST(IntegerArithmeticModel, RoundsEachQuotientALaterFactorMultiplies) {
    Diagram d;
    for (const char* name : {"a", "b", "c", "e"})
        d.declare(name, "int");
    d.output(d.apply("Product", "*/*/", {d.read("a"), d.read("b"), d.read("c"), d.read("e")}, "Product"));
    EXPECT_EQ(d.conversions(),
              (std::vector<std::string>{"Product#2 -> int32 -> Product:1", "Product -> int32 -> Out:1"}));
    const Element* rest = blockNamed(d.model(), "Product");
    const Element* head = blockNamed(d.model(), "Product#2");
    ASSERT_TRUE(rest && head);
    EXPECT_EQ(head->block->inputs, "*/");
    EXPECT_EQ(rest->block->inputs, "**/");
    EXPECT_EQ(rest->block->ports[IN_PORTS], 3);
    std::vector<std::string> into;
    for (const Element* l : linesOf(d.model()))
        if (l->line->dst_block == "Product" || l->line->dst_block == "Product#2")
            into.push_back(l->line->src_block + " -> " + l->line->dst_block + ":" +
                           std::to_string(l->line->dst_port));
    EXPECT_EQ(into, (std::vector<std::string>{"read a -> Product#2:1", "read b -> Product#2:2",
                                              "read c -> Product:2", "read e -> Product:3",
                                              "Conversion -> Product:1"}));
    EXPECT_EQ(modelProblems(writtenModel(d.converted())), std::vector<std::string>());
}

#ifdef KELVANE_EXE

// Each conversion of a system and the systems it holds, as "<type of the block feeding it> -> <its data
// type> -> <type of the block it feeds>:<port>", in the order of the model file.
void conversionsIn(const MdlSection& system, std::vector<std::string>& found) {
    std::map<std::string, std::string> types;
    for (const auto& child : system.children)
        if (child->name == "Block")
            types[child->text("Name")] = child->text("BlockType");
    for (const auto& child : system.children) {
        if (child->name == "Block" && child->text("BlockType") == "DataTypeConversion") {
            const std::string name = child->text("Name");
            std::string from, to;
            for (const auto& line : system.children)
                if (line->name == "Line") {
                    if (line->text("DstBlock") == name)
                        from = types[line->text("SrcBlock")];
                    if (line->text("SrcBlock") == name)
                        to = types[line->text("DstBlock")] + ":" + line->text("DstPort");
                }
            found.push_back(from + " -> " + child->text("OutDataTypeStr") + " -> " + to);
        }
        if (const MdlSection* inner = innerSystem(*child))
            conversionsIn(*inner, found);
    }
}

const MdlSection* functionBlock(const MdlSection& section, const std::string& name) {
    for (const auto& child : section.children) {
        if (child->name == "Block" && child->text("Name") == name)
            return child.get();
        if (const MdlSection* found = functionBlock(*child, name))
            return found;
    }
    return nullptr;
}

// A whole job on C whose arithmetic C computes in integers: each function's model converts where C does,
// and a function the blocks computed right already is left as it was.
TEST(IntegerArithmeticJob, EachFunctionConvertsWhereItsCConverts) {
    TempDir dir;
    std::filesystem::create_directories(dir / "src");
    writeFile(dir / "src/a.c",
              "int lowpass(int x)\n{\n    return x / 8;\n}\n"
              "int grade(int score)\n{\n    int g;\n    switch (score / 10) {\n    case 9:\n        g = 4;\n"
              "        break;\n    default:\n        g = 0;\n        break;\n    }\n    return g;\n}\n"
              "int to_int(double v)\n{\n    int i;\n    i = v * 2;\n    return i;\n}\n"
              "int half_of(int n)\n{\n    return n / 2;\n}\n"
              "int call_half(double v)\n{\n    return half_of(v);\n}\n"
              "unsigned u_diff(unsigned a, unsigned b)\n{\n    unsigned d;\n    d = a - b;\n    return d / 2;\n}\n"
              "int char_sum(char c)\n{\n    char d;\n    d = c + 'A';\n    return d - 'a';\n}\n"
              "int exact(int a, double b)\n{\n    double h;\n    h = a / 2.0 + b;\n    return a * 3 + 1;\n}\n");
    const ModelJob job = runModelJob(KELVANE_EXE, dir / "src", "m", dir / "out");
    ASSERT_EQ(job.failure, "");
    ASSERT_EQ(job.tolvern.exitCode, 0);
    EXPECT_EQ(job.tolvern.err.find("warning:"), std::string::npos) << job.tolvern.err;
    std::string error;
    const std::unique_ptr<MdlSection> model = parseMdl(job.model, error);
    ASSERT_TRUE(model) << error;
    EXPECT_EQ(checkMdl(*model), std::vector<std::string>());
    const std::map<std::string, std::vector<std::string>> expected = {
        {"lowpass", {"Product -> int32 -> Outport:1"}},
        {"grade", {"Product -> int32 -> Outport:1"}},
        {"to_int", {"Product -> int32 -> DataStoreWrite:1"}},
        {"half_of", {"Product -> int32 -> Outport:1"}},
        {"call_half", {"Product -> int32 -> Outport:1", "DataStoreRead -> int32 -> SubSystem:1"}},
        {"u_diff",
         {"DataStoreRead -> double -> Sum:1", "Sum -> uint32 -> DataStoreWrite:1", "Product -> uint32 -> Outport:1"}},
        {"char_sum", {"Sum -> int8 -> DataStoreWrite:1"}},
        {"exact", {}},
    };
    for (const auto& [function, conversions] : expected) {
        const MdlSection* block = functionBlock(*model, function);
        ASSERT_TRUE(block && innerSystem(*block)) << function;
        std::vector<std::string> found;
        conversionsIn(*innerSystem(*block), found);
        EXPECT_EQ(found, conversions) << function;
    }
}

#endif

} // namespace
