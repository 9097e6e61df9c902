/*
 * Checks what the generator writes from a model built by hand instead of by the parser. The
 * helpers make a typed function and add it to a file, and the files are added to a project. The
 * prototype list is taken from the files handed over, while the optimised sources and diagrams
 * come from one project, with the run's options giving the place of the diagrams.
 */
#include "driver/KoGenerator.h"
#include "DriverTestSupport.h"
#include "TestProgram.h"
#include "common/RunContext.h"
#include "model/KoArgData.h"
#include "model/KoArgDatas.h"
#include "model/KoBasicType.h"
#include "model/KoBlock.h"
#include "model/KoDefFx.h"
#include "model/KoDefVar.h"
#include "model/KoFile.h"
#include "model/KoPointer.h"
#include "model/KoProject.h"
#include "model/KoQualifiedType.h"

#include <gtest/gtest.h>

namespace {

// Looks the basic type up in the shared test program, so createBasicTypes has to run before this
// is called.
KoQualifiedType* typeNamed(const char* name) {
    return new KoQualifiedType(testProgram(), KoQualifiedType::None, testProgram().basicType(name));
}

// Without a body the definition is a mere prototype. A null result type is written as void, and
// null parameters mean that there are none.
KoDefFx* function(KoFile* file, const char* name, KoType* result, KoArgDatas* parameters, bool withBody) {
    auto* definition = new KoDefFx(testProgram(), name, file, {}, KoDef::NoStorage, parameters);
    definition->setResultType(result);
    if (withBody)
        definition->setBody(new KoBlock(testProgram(), file, {}));
    file->addDefinition(definition);
    return definition;
}

} // namespace

TEST(KoGenerator, PrototypeListHoldsEveryTopLevelFunctionWithABody) {
    testProgram().createBasicTypes();
    auto* project = new KoProject(testProgram(), {});
    auto* first = new KoFile(testProgram(), "WORK/a.c", project, nullptr);
    auto* second = new KoFile(testProgram(), "WORK/b.c", project, nullptr);
    project->addFile(first);
    project->addFile(second);

    auto* addParameters = new KoArgDatas(testProgram(), new KoArgData(testProgram(), typeNamed("int"), "a"));
    addParameters->add(new KoArgData(testProgram(), typeNamed("int"), "b"));
    function(first, "add", typeNamed("int"), addParameters, true);
    // A prototype and, after it, a variable stand between the two functions with bodies; neither
    // may appear in the list.
    function(first, "twice", typeNamed("int"),
             new KoArgDatas(testProgram(), new KoArgData(testProgram(), typeNamed("int"), "v")), false);
    first->addDefinition(
        new KoDefVar(testProgram(), first, "total", typeNamed("int"), {}, KoDef::NoStorage, nullptr));
    function(first, "tick", nullptr, nullptr, true);
    function(second, "name", new KoPointer(testProgram(), typeNamed("char")),
             new KoArgDatas(testProgram(), new KoArgData(testProgram(), typeNamed("unsigned int"), "code")),
             true);

    // The parser wraps every type specifier in a qualified type, which without a qualifier writes a
    // blank before the type; the workbench's reader trims it.
    EXPECT_EQ(KoGenerator::prototypeList({first, second}), " int add( int a ,  int b);\n"
                                                           "void tick();\n"
                                                           " char* name( unsigned int code);\n");
    delete project;
}

TEST(KoGenerator, PrototypeListPathFollowsTheModel) {
    // Without a model name the model folder is ignored and the list goes to the current folder.
    EXPECT_EQ(KoGenerator::funcFilePath("", ""), "temp.func");
    EXPECT_EQ(KoGenerator::funcFilePath("", "/m"), "temp.func");
    EXPECT_EQ(KoGenerator::funcFilePath("car", "/m"), "/m/car/car.func");
}

// Another live project is left alone: the outputs are those of the project handed over.
TEST(KoGenerator, WritesTheProjectItIsGivenWhereTheOptionsSay) {
    testProgram().createBasicTypes();
    ScratchFolder scratch;
    fs::create_directories(scratch / "models/car/SVG");
    // Holds a function of its own with a body, so that a generator reaching beyond the given
    // project would leave a.cnew or a_f.svg behind.
    KoProject other(testProgram(), {});
    auto* skipped = new KoFile(testProgram(), (scratch / "a.c").string(), &other, nullptr);
    other.addFile(skipped);
    function(skipped, "f", nullptr, nullptr, true);
    KoProject given(testProgram(), {});
    auto* written = new KoFile(testProgram(), (scratch / "b.c").string(), &given, nullptr);
    given.addFile(written);
    function(written, "g", nullptr, nullptr, true);

    RunContext run;
    run.diagramOptions.modelFolder = (scratch / "models").string();
    run.diagramOptions.modelName = "car";
    KoGenerator::writeOptimizedSources(given, run);
    KoGenerator::writeSvg(given, run);
    // The optimised source takes the source's name with "new" added. Here an empty parameter list
    // is spelled (void), whereas the prototype list writes empty brackets.
    EXPECT_EQ(readFile(scratch / "b.cnew"), "  void g(void){\n}\n\n");
    EXPECT_TRUE(fs::exists(scratch / "models/car/SVG/b_g.svg"));
    EXPECT_FALSE(fs::exists(scratch / "a.cnew"));
    EXPECT_FALSE(fs::exists(scratch / "models/car/SVG/a_f.svg"));
}
