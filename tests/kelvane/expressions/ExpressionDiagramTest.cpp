// The diagram of every expression kind: small function bodies, prepared as for drawing (sum and product
// forms, read representatives), laid out and written as whole SVG documents, compared byte for byte
// with reviewed files.
#include "ExpressionBuilders.h"
#include "ReviewedDiagram.h"
#include "TestProgram.h"
#include "TestSupport/CurrentScratchFolder.h"
#include "XmlLint.h"
#include "common/ProgressSink.h"
#include "diagram/BlockDocument.h"
#include "diagram/BlockLayout.h"
#include "diagram/DrawingContext.h"
#include "diagram/FunctionDiagramPreparation.h"
#include "diagram/SvgWriter.h"
#include "expressions/KoSum.h"
#include "model/KoEnumValue.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

bool wellFormed(const std::string& document, const std::string& name) {
    return xmllintAccepts(document, "expr-" + name);
}

struct DiagramCase {
    const char* fixture;
    std::function<void(Scope&)> build;
};

// The debug lines of the stages that run while it is the progress sink.
class DebugLog : public ProgressSink {
public:
    void stage(std::string_view) override {}
    void debug(std::string_view line) override { lines.emplace_back(line); }
    std::vector<std::string> lines;
};

// Runs in a folder of its own, so that nothing a drawing writes beside it stays behind.
class DiagramFolder : public ::testing::Test {
protected:
    DiagramFolder() {
        context.setSourcePath("work/prog");
        context.setFunctionName("main");
    }

    const fs::path startFolder_ = fs::current_path();
    TestSupport::CurrentScratchFolder scratch_{"kelvane-expr-diagram"};
    DrawingContext context;
};

class ExpressionDiagram : public DiagramFolder, public ::testing::WithParamInterface<DiagramCase> {};

// The document is written as the generator writes it; a differing document is kept next to the test's
// working folder for review.
TEST_P(ExpressionDiagram, DocumentMatchesTheReviewedFile) {
    Scope scope;
    GetParam().build(scope);
    prepareBodyForDrawing(scope.body, context);
    layoutBlockDiagram(*scope.body, context);
    SvgWriter svg(context);
    writeBlockDocument(*scope.body, svg);

    const std::string name = GetParam().fixture;
    const fs::path expected = fs::path(FIXTURE_DIR) / "kelvane" / "expressions" / name;
    expectMatchesReviewedFile(svg.text(), expected,
                              startFolder_ / fs::path(name).replace_extension(".actual.svg"));
    EXPECT_TRUE(wellFormed(svg.text(), name));
}

// The layout of an abs call appends its grid cell to the debug progress log.
TEST_F(DiagramFolder, AbsCallLogsItsCell) {
    Scope s;
    s.statement(new KoAssignment(testProgram(), s.var("y"),
                                 callOf(s.var("abs"), {new KoMinus(testProgram(), s.var("a"), s.var("b"))})));
    DebugLog log;
    context.setProgress(log);
    prepareBodyForDrawing(s.body, context);
    layoutBlockDiagram(*s.body, context);
    EXPECT_EQ(log.lines, std::vector<std::string>{"bx='1',by='0'"});
}

const DiagramCase diagramCases[] = {
    // y = x: the read's box feeds the target's box.
    {"assignment.svg",
     [](Scope& s) { s.statement(new KoAssignment(testProgram(), s.var("y"), s.var("x"))); }},
    // Operators whose symbols need escaping, and one of each kind of operand.
    {"binary.svg",
     [](Scope& s) {
         s.statement(
             new KoAssignment(testProgram(), s.var("y"),
                              new KoAndAnd(testProgram(), new KoLower(testProgram(), s.var("a"), s.var("b")),
                                           new KoRShift(testProgram(), s.var("c"), decimal("2")))));
     }},
    {"unary.svg",
     [](Scope& s) {
         s.statement(new KoAssignment(testProgram(), s.var("y"), new KoUminus(testProgram(), s.var("a"))));
         s.statement(new KoAssignment(testProgram(), s.var("z"), new KoNot(testProgram(), s.var("b"))));
         s.statement(
             new KoAssignment(testProgram(), s.var("w"), new KoComplement(testProgram(), s.var("c"))));
         s.statement(new KoAssignment(testProgram(), s.var("p"), new KoReference(testProgram(), s.var("v"))));
     }},
    // A local (yellow), a parameter and a file-level variable (white), each a leaf box of its own text.
    {"increments.svg",
     [](Scope& s) {
         declare(s.body, "n", KoDef::Argument);
         declare(s.file, "g");
         s.statement(new KoPostPlusPlus(testProgram(), s.var("i")));
         s.statement(new KoForeMinusMinus(testProgram(), s.var("n")));
         s.statement(
             new KoAssignment(testProgram(), s.var("y"), new KoPostMinusMinus(testProgram(), s.var("g"))));
         s.statement(new KoForePlusPlus(testProgram(), s.var("k")));
     }},
    {"constants.svg",
     [](Scope& s) {
         auto* extracted = new KoCste(testProgram(), 0);
         extracted->parseHex("__vandor_ci3_0x10");
         auto* enumerator = new KoCste(testProgram(), 0);
         enumerator->setEnumValue(new KoEnumValue(testProgram(), "RED", 2));
         s.statement(new KoAssignment(testProgram(), s.var("a"), extracted));
         s.statement(new KoAssignment(testProgram(), s.var("b"), negated(decimal("7"))));
         s.statement(new KoAssignment(testProgram(), s.var("c"), floating("__vandor_cf4_2P5en3")));
         s.statement(new KoAssignment(testProgram(), s.var("d"), floating("12.3456789")));
         s.statement(new KoAssignment(testProgram(), s.var("e"), enumerator));
         s.statement(new KoAssignment(testProgram(), s.var("t"),
                                      new KoCsteString(testProgram(), "\"a<b & \xC3\xA9\"")));
     }},
    // A call box with its parameter rows, a call without arguments, an abs box fed by its argument, and a
    // call whose name holds an operator.
    {"calls.svg",
     [](Scope& s) {
         s.statement(callOf(s.var("f"), {s.var("a"), new KoAdd(testProgram(), s.var("b"), decimal("1"))}));
         s.statement(callOf(s.var("tick"), {}));
         s.statement(new KoAssignment(testProgram(), s.var("y"), callOf(s.var("abs"), {s.var("x")})));
         s.statement(
             callOf(KoCallAddress::makeElementAccess(new KoAdd(
                        testProgram(), s.var("fp"), new KoLShift(testProgram(), s.var("i"), decimal("1")))),
                    {s.var("x")}));
     }},
    // Element accesses of a local and of a file-level array, a member access and an arrow.
    {"accesses.svg",
     [](Scope& s) {
         declare(s.file, "g");
         s.statement(new KoAssignment(
             testProgram(), s.var("y"),
             KoCallAddress::makeElementAccess(
                 new KoAdd(testProgram(), s.var("a"), new KoAdd(testProgram(), s.var("i"), decimal("1"))))));
         s.statement(new KoAssignment(
             testProgram(),
             KoCallAddress::makeElementAccess(new KoAdd(testProgram(), s.var("g"), decimal("2"))),
             s.var("y")));
         s.statement(
             new KoAssignment(testProgram(), s.var("z"), new KoCallField(testProgram(), "f", s.var("st"))));
         s.statement(new KoAssignment(
             testProgram(), new KoCallField(testProgram(), "f", KoCallAddress::makeElementAccess(s.var("p"))),
             s.var("z")));
     }},
    {"cast_sizeof.svg",
     [](Scope& s) {
         s.statement(new KoAssignment(testProgram(), s.var("y"),
                                      new KoCast(testProgram(), s.var("c"), typeNamed("unsigned char"))));
         s.statement(new KoAssignment(testProgram(), s.var("z"),
                                      new KoSizeOf(testProgram(), testProgram().basicType("int"))));
         s.statement(new KoAssignment(testProgram(), s.var("w"), new KoSizeOf(testProgram(), s.var("x"))));
     }},
    {"question.svg",
     [](Scope& s) {
         s.statement(new KoAssignment(testProgram(), s.var("y"),
                                      new KoQuestion(testProgram(),
                                                     new KoLower(testProgram(), s.var("a"), s.var("b")),
                                                     s.var("a"), s.var("b"))));
     }},
    // u - v + w becomes one sum, u * v / w one product, and x * (y + z) a product of x and a sum.
    {"sum_product.svg",
     [](Scope& s) {
         s.statement(new KoAssignment(
             testProgram(), s.var("y"),
             new KoAdd(testProgram(), new KoMinus(testProgram(), s.var("u"), s.var("v")), s.var("w"))));
         s.statement(new KoAssignment(
             testProgram(), s.var("z"),
             new KoDiv(testProgram(), new KoMult(testProgram(), s.var("u"), s.var("v")), s.var("w"))));
         s.statement(new KoAssignment(
             testProgram(), s.var("r"),
             new KoMult(testProgram(), s.var("x"), new KoAdd(testProgram(), s.var("y"), s.var("z")))));
     }},
};

INSTANTIATE_TEST_SUITE_P(EveryKind, ExpressionDiagram, ::testing::ValuesIn(diagramCases),
                         [](const auto& info) {
                             std::string name = info.param.fixture;
                             name = name.substr(0, name.find('.'));
                             name.erase(std::remove(name.begin(), name.end(), '_'), name.end());
                             return name;
                         });

} // namespace
