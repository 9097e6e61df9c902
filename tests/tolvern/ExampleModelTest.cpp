// The whole model-building job on the bundled example, as scripts/run-example does it: the C sources are
// preprocessed with their comments kept, the analyser draws every function, and the converter turns all
// the diagrams into one model, which must load.
#include "MdlReader.h"
#include "ModelEvaluator.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

#ifndef KELVANE_EXE

TEST(ExampleModel, NeedsTheAnalyser) {
    GTEST_SKIP() << "built without the analyser";
}

#else

namespace {

const std::string MODEL = "pump";

// One run of the whole job, shared by the tests of this file.
struct ExampleRun : ModelJob {
    TempDir dir;
    ExampleRun() { static_cast<ModelJob&>(*this) = runModelJob(KELVANE_EXE, EXAMPLE_DIR, MODEL, dir.path()); }
};

const ExampleRun& exampleRun() {
    static const ExampleRun run;
    return run;
}

// The functions that the call list defines, as (source stem, function): lines "id,name,depth,file,line"
// with a file.
std::vector<std::pair<std::string, std::string>> definedFunctions(const std::string& callList) {
    std::vector<std::pair<std::string, std::string>> functions;
    std::istringstream lines(callList);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> fields;
        std::istringstream parts(line);
        for (std::string field; std::getline(parts, field, ',');)
            fields.push_back(field);
        if (fields.size() == 5 && !fields[3].empty())
            functions.emplace_back(fs::path(fields[3]).stem().string(), fields[1]);
    }
    return functions;
}

struct SystemView {
    std::string name;
    std::vector<std::string> blocks;
};

void collectSystems(const MdlSection& section, std::vector<SystemView>& systems) {
    for (const auto& child : section.children) {
        if (child->name == "System") {
            SystemView view{child->text("Name"), {}};
            for (const auto& inner : child->children)
                if (inner->name == "Block")
                    view.blocks.push_back(inner->text("Name"));
            systems.push_back(std::move(view));
        }
        collectSystems(*child, systems);
    }
}

bool holdsStart(const SystemView& system) {
    return std::any_of(system.blocks.begin(), system.blocks.end(),
                       [](const std::string& block) { return withoutCopyNumber(block) == "START"; });
}

// A diagram <stem>_<rest>.svg becomes the System of the call or body that names it, or a System at the
// root, called <rest> in both cases.
bool namedAfter(const SystemView& system, const std::string& rest) {
    return withoutCopyNumber(system.name) == rest;
}

std::string restOf(const std::string& diagram, const std::vector<std::string>& stems) {
    std::string rest = diagram.substr(0, diagram.size() - 4);
    for (const std::string& stem : stems)
        if (rest.starts_with(stem + "_"))
            return rest.substr(stem.size() + 1);
    return rest;
}

TEST(ExampleModel, EveryFunctionIsDrawnAndTheModelIsSound) {
    const ExampleRun& run = exampleRun();
    ASSERT_EQ(run.failure, "");
    EXPECT_EQ(run.kelvaneExit, 0);

    const auto functions = definedFunctions(run.callList);
    ASSERT_FALSE(functions.empty()) << run.callList;
    for (const auto& [stem, function] : functions)
        EXPECT_TRUE(
            std::binary_search(run.diagrams.begin(), run.diagrams.end(), stem + "_" + function + ".svg"))
            << function << " of " << stem << ".c has no diagram";

    ASSERT_EQ(run.tolvern.exitCode, 0) << run.tolvern.out;
    EXPECT_TRUE(run.tolvern.out.ends_with("printing ... done\n")) << run.tolvern.out;
    std::string error;
    std::unique_ptr<MdlSection> tree = parseMdl(run.model, error);
    ASSERT_TRUE(tree) << error;
    for (const std::string& problem : checkMdl(*tree))
        ADD_FAILURE() << problem;
}

// Every group of every diagram is converted: the converter warns of nothing, and every diagram reaches the
// model.
TEST(ExampleModel, NoDiagramIsDroppedAndNothingIsLeftUnconverted) {
    const ExampleRun& run = exampleRun();
    ASSERT_EQ(run.failure, "");
    ASSERT_EQ(run.tolvern.exitCode, 0) << run.tolvern.out;
    EXPECT_EQ(run.tolvern.out.find("warning"), std::string::npos) << run.tolvern.out;
    EXPECT_EQ(run.tolvern.err.find("not converted"), std::string::npos);
    // The example holds one of each kind of control statement but the conditional expression.
    for (const char* type : {"If", "SwitchCase", "WhileIterator"})
        EXPECT_NE(run.model.find(std::string("BlockType                  ") + type + "\n"), std::string::npos)
            << type;

    std::string error;
    std::unique_ptr<MdlSection> tree = parseMdl(run.model, error);
    ASSERT_TRUE(tree) << error;
    std::vector<SystemView> systems;
    collectSystems(*tree, systems);
    for (const std::string& diagram : run.diagrams) {
        const std::string rest = restOf(diagram, run.stems);
        // A body diagram (named after its line, "<function>_<line>") is the contents of its statement's
        // action or loop subsystem; a function's diagram is a System of its own name.
        const size_t underscore = rest.rfind('_');
        if (underscore != std::string::npos &&
            rest.find_first_not_of("0123456789", underscore + 1) == std::string::npos)
            continue;
        EXPECT_TRUE(std::any_of(systems.begin(), systems.end(),
                                [&](const SystemView& s) { return namedAfter(s, rest) && holdsStart(s); }))
            << diagram << " has no System named after it that holds its START box";
    }
    // Every diagram has one START box of its own; a callee's diagram copied into each call repeats its name.
    std::set<std::string> starts;
    for (const SystemView& system : systems)
        for (const std::string& block : system.blocks)
            if (withoutCopyNumber(block) == "START")
                starts.insert(block);
    EXPECT_EQ(starts.size(), run.diagrams.size());
}

// station.c calls sensors_update of sensors.c: the call's System holds the callee's diagram, which then
// does not stand at the root as well.
TEST(ExampleModel, ACallIntoAnotherSourceHoldsTheCalledDiagram) {
    const ExampleRun& run = exampleRun();
    ASSERT_EQ(run.failure, "");
    std::string error;
    std::unique_ptr<MdlSection> tree = parseMdl(run.model, error);
    ASSERT_TRUE(tree) << error;
    // The model's own System, the first one met.
    const MdlSection* root = nullptr;
    std::vector<const MdlSection*> pending{tree.get()};
    while (!root && !pending.empty()) {
        const MdlSection* section = pending.front();
        pending.erase(pending.begin());
        for (const auto& child : section->children) {
            if (child->name == "System" && !root)
                root = child.get();
            pending.push_back(child.get());
        }
    }
    ASSERT_TRUE(root);
    std::vector<std::string> rootBlocks;
    for (const auto& inner : root->children)
        if (inner->name == "Block")
            rootBlocks.push_back(withoutCopyNumber(inner->text("Name")));
    EXPECT_EQ(std::count(rootBlocks.begin(), rootBlocks.end(), "sensors_update"), 0);
    std::vector<SystemView> systems;
    collectSystems(*root, systems);
    EXPECT_TRUE(std::any_of(systems.begin(), systems.end(), [](const SystemView& s) {
        return withoutCopyNumber(s.name) == "sensors_update" && holdsStart(s);
    }));
}

} // namespace

#endif
