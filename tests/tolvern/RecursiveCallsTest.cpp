#include "tree/RecursiveCalls.h"

#include "conversion/Conversion.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// A subsystem drawn in a diagram file: a call (keyed to its callee's diagram) or a statement (keyed to
// its body's diagram).
struct Held {
    std::string name;
    std::string key;
};

struct File {
    std::string name;
    std::vector<Held> holds;
};

// The files as the reader leaves them: each file's blocks, then the record that ends the file.
Conversion modelOf(const std::vector<File>& files) {
    Conversion model;
    for (const File& file : files) {
        model.system_names.push_back(file.name);
        for (const Held& held : file.holds) {
            Element e;
            e.kind = BLOCK;
            e.system = file.name;
            e.block->name = held.name;
            e.block->block_type = "SubSystem";
            e.block->system_key = held.key;
            model.appendElement(std::move(e));
        }
        model.appendElement(Element());
    }
    return model;
}

} // namespace

// Each call met inside a subsystem of its own key, in the order the model file would hold it, with the
// system that holds it there: met again wherever the file holds it again, and only there.
TEST(RecursiveCalls, EachCallMetInsideItselfInTheOrderOfTheModelFile) {
    struct Case {
        const char* what;
        std::vector<File> files;
        std::vector<std::pair<std::string, std::string>> expected; // block name, holder
    };
    const Case cases[] = {
        {"a function that calls itself twice, called from main",
         {{"p_main.svg", {{"f", "p_f.svg"}}}, {"p_f.svg", {{"f", "p_f.svg"}, {"f#2", "p_f.svg"}}}},
         {{"f", "p_f.svg"}, {"f#2", "p_f.svg"}}},
        {"a function that calls itself and nothing calls: it stands at the top",
         {{"p_f.svg", {{"f", "p_f.svg"}}}},
         {{"f", "p_f.svg"}}},
        {"two functions that call each other, main calling both: the cycle closes at the other call each time",
         {{"p_main.svg", {{"a", "p_a.svg"}, {"b", "p_b.svg"}}},
          {"p_a.svg", {{"b", "p_b.svg"}}},
          {"p_b.svg", {{"a", "p_a.svg"}}}},
         {{"a", "p_b.svg"}, {"b", "p_a.svg"}}},
        {"a call of the function inside its loop's body, told with the body that holds it",
         {{"p_main.svg", {{"f", "p_f.svg"}}},
          {"p_f.svg", {{"While", "p_f_3.svg"}}},
          {"p_f_3.svg", {{"f", "p_f.svg"}}}},
         {{"f", "p_f_3.svg"}}},
        {"a function called twice, and its callee twice: no cycle, nothing",
         {{"p_main.svg", {{"a", "p_a.svg"}, {"a#2", "p_a.svg"}}},
          {"p_a.svg", {{"b", "p_b.svg"}, {"b#2", "p_b.svg"}}},
          {"p_b.svg", {}}},
         {}},
    };
    for (const Case& c : cases) {
        Conversion model = modelOf(c.files);
        std::vector<std::pair<std::string, std::string>> found;
        for (const RecursiveCall& call : recursiveCalls(model, model.topLevelSystems(), 1000))
            found.emplace_back(model.elements[call.block].block->name, call.holder);
        EXPECT_EQ(found, c.expected) << c.what;
    }
}
