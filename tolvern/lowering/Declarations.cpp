#include "lowering/Declarations.h"

#include "conversion/BlockTypes.h"
#include "conversion/ConstantArithmetic.h"
#include "conversion/ConstantText.h"
#include "conversion/Conversion.h"
#include "conversion/DiagramFunction.h"
#include "conversion/InputFeeds.h"
#include "lowering/ConstantFolding.h"
#include "lowering/GroupRecords.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// The source file the diagram's nodes name; empty when none does.
std::string sourceOf(Conversion& model, const std::string& diagram) {
    for (size_t i : model.elementsOfSystem(diagram))
        if (!model.elements[i].source_file.str().empty())
            return model.elements[i].source_file.str();
    return std::string();
}

void warn(Conversion& model, const std::string& diagram, const std::string& what) {
    const std::string drawn = model.diagramOf(diagram);
    model.console.warnAbout(drawn, functionOfDiagram(drawn, sourceOf(model, diagram)), what);
}

// The line that feeds the block without branching, the last of them among the elements when several do.
std::optional<InputFeeds::Feed> lineInto(const InputFeeds& feeds, const std::string& block) {
    std::optional<InputFeeds::Feed> line;
    for (const InputFeeds::Feed& feed : feeds.into(block))
        if (!feed.branch)
            line = feed;
    return line;
}

// The variable's own box among the initialiser's writes, when it has one.
std::optional<Conversion::Declaration::InitialWrite> ownWrite(const Conversion::Declaration& d) {
    for (const Conversion::Declaration::InitialWrite& w : d.initialWrites)
        if (w.element < 0)
            return w;
    return std::nullopt;
}

void warnNoConstant(Conversion& model, const Conversion::Declaration& d) {
    warn(model, d.diagram,
         "the initialiser of the static variable \"" + d.name +
             "\" is no constant: the model stores it at every call, where C stores it once, before the "
             "program starts");
}

// The block of one of the initialiser's boxes (of `type`: the variable's store write, or an element's
// subsystem) that its value is written through.
std::optional<size_t> writeOf(Conversion& model, const Conversion::Declaration& d,
                              const Conversion::Declaration::InitialWrite& w, BlockType type) {
    std::optional<size_t> write;
    for (size_t i : model.blocksOfNode(d.diagram, w.kind, w.number)) {
        const Element& e = model.elements[i];
        if (e.kind == BLOCK && blockTypeOf(e.block->block_type) == type &&
            (w.element >= 0 || e.block->data_store_name.str() == d.name))
            write = i;
    }
    return write;
}

// The value of the Constant that alone feeds the write, and what is taken out with it (the write, its line,
// the Constant); none when another value feeds it.
struct ConstantWrite {
    std::string value;
    std::vector<size_t> taken;
};
std::optional<ConstantWrite> constantWrite(Conversion& model, const InputFeeds& feeds, size_t write) {
    const std::optional<InputFeeds::Feed> line = lineInto(feeds, model.elements[write].block->name);
    if (!line || !line->source)
        return std::nullopt;
    const Element& source = std::as_const(model.elements[*line->source]);
    if (blockTypeOf(source.block->block_type) == BlockType::Constant)
        if (const std::optional<std::string> value = constantValue(source.block->value.str()))
            return ConstantWrite{*value, {write, line->line, *line->source}};
    // An expression of constants (`PERIOD - 1` once the macro is replaced) is computed here, as C
    // computes it before the program starts.
    std::optional<FoldedConstant> folded = foldedConstant(model, feeds, *line->source);
    if (!folded)
        return std::nullopt;
    folded->elements.push_back(write);
    folded->elements.push_back(line->line);
    return ConstantWrite{folded->value, std::move(folded->elements)};
}

void keepInitialValue(Conversion& model, const InputFeeds& feeds, const Conversion::Declaration& d,
                      size_t memory, const Conversion::Declaration::InitialWrite& own) {
    const std::optional<size_t> write = writeOf(model, d, own, BlockType::DataStoreWrite);
    if (!write)
        return;
    const std::optional<ConstantWrite> kept = constantWrite(model, feeds, *write);
    if (!kept)
        return warnNoConstant(model, d);
    model.elements[memory].block->value = kept->value;
    for (size_t i : kept->taken)
        model.setAside(i);
}

// An element's constant as the element holds it: each element's write converts its value to the
// elements' type inside its own system, where no constant is left to read, so the initial value is
// converted here, as C converts the list's values before the program starts (300 in an unsigned char is
// 44, 0.1 in a float 0.10000000149011612).
std::string storedAs(const std::string& value, const std::string& dataType) {
    char* end = nullptr;
    const long double number = std::strtold(value.c_str(), &end);
    if (value.empty() || *end != '\0')
        return value;
    return storedNumberText(number, dataType).value_or(value);
}

// A static array's list in braces, drawn as the writes of its elements: their constants make the initial
// value of its memory ("[4 5 6]"), and the writes are taken out with everything made for them.
void keepInitialElements(Conversion& model, const InputFeeds& feeds, const Conversion::Declaration& d,
                         size_t memory) {
    std::vector<std::string> values;
    std::vector<size_t> taken;
    for (const Conversion::Declaration::InitialWrite& w : d.initialWrites) {
        if (w.element < 0)
            continue;
        const std::optional<size_t> write = writeOf(model, d, w, BlockType::SubSystem);
        if (!write)
            return;
        const std::optional<ConstantWrite> kept = constantWrite(model, feeds, *write);
        if (!kept)
            return warnNoConstant(model, d);
        if (values.size() <= static_cast<size_t>(w.element))
            values.resize(static_cast<size_t>(w.element) + 1, "0");
        values[static_cast<size_t>(w.element)] = storedAs(kept->value, d.dataType);
        taken.insert(taken.end(), kept->taken.begin(), kept->taken.end());
        const std::vector<size_t>& inside =
            model.elementsOfSystem(model.elements[kept->taken.front()].block->system_key.str());
        taken.insert(taken.end(), inside.begin(), inside.end());
    }
    if (values.empty())
        return;
    std::string vector = "[";
    for (const std::string& value : values)
        vector += (vector.size() > 1 ? " " : "") + value;
    model.elements[memory].block->value = vector + "]";
    for (size_t i : taken)
        model.setAside(i);
}

std::optional<size_t> memoryOf(Conversion& model, const Conversion::Declaration& d) {
    for (size_t i : model.elementsOfSystem(d.diagram)) {
        const Element& e = model.elements[i];
        if (e.kind == BLOCK && e.block->data_store_name.str() == d.name &&
            blockTypeOf(e.block->block_type) == BlockType::DataStoreMemory)
            return i;
    }
    return std::nullopt;
}

void keepInitialValues(Conversion& model, const Conversion::Declaration& d) {
    const std::optional<size_t> memory = memoryOf(model, d);
    if (!memory)
        return;
    // Nothing of the diagram is taken out until its writes were all looked at.
    const InputFeeds feeds(model, d.diagram);
    if (const std::optional<Conversion::Declaration::InitialWrite> own = ownWrite(d))
        keepInitialValue(model, feeds, d, *memory, *own);
    else
        keepInitialElements(model, feeds, d, *memory);
}

// An array whose list in braces is drawn as the writes of every one of its elements (the analyser writes
// those the list leaves out too): its memory holds that many elements, each written where C initialises
// it, so that no write indexes past the memory's end.
void sizeInitialisedArray(Conversion& model, const Conversion::Declaration& d) {
    int32_t size = 0;
    for (const Conversion::Declaration::InitialWrite& w : d.initialWrites)
        size = std::max(size, w.element + 1);
    const std::optional<size_t> memory = memoryOf(model, d);
    if (size == 0 || !memory)
        return;
    std::string zeros = "[0";
    for (int32_t k = 1; k < size; ++k)
        zeros += " 0";
    model.elements[*memory].block->value = zeros + "]";
}

// An initialiser the diagram draws as a write fed by nothing: a list in braces whose values the analyser
// does not draw (one for a structure, or of more than numbers). Its block is taken out, so that the model
// holds no block without a type; the function is reported. True when there was one.
bool dropUnfedInitialisation(Conversion& model, const Conversion::Declaration& d) {
    const std::optional<Conversion::Declaration::InitialWrite> own = ownWrite(d);
    if (!own)
        return false;
    std::vector<size_t> unfed;
    for (size_t i : model.blocksOfNode(d.diagram, own->kind, own->number))
        if (model.elements[i].kind == BLOCK &&
            blockTypeOf(model.elements[i].block->block_type) == BlockType::DataStore)
            unfed.push_back(i);
    if (unfed.empty())
        return false;
    for (size_t i : unfed)
        model.setAside(i);
    warn(model, d.diagram,
         "the initialiser of the variable \"" + d.name +
             "\" is a list in braces, whose values the diagram does not show: the model does not give them "
             "to the variable");
    return true;
}

// An array without initialiser starts at its elements' 0; one the model keeps in one value is reported
// (an initialiser in braces sizes an array of one dimension by its writes).
void startArray(Conversion& model, const Conversion::Declaration& d) {
    if (d.zeroValue.empty()) {
        const bool dimensions = d.dimensions.find("][") != std::string::npos;
        if (dimensions || !d.initialised)
            warn(model, d.diagram,
                 "the array \"" + d.name + "\"" +
                     (dimensions ? " has more than one dimension" : " has a size the converter cannot read") +
                     ": the model keeps it in a memory that holds one value starting at 0, not its elements");
        return;
    }
    if (d.initialised)
        return;
    if (const std::optional<size_t> memory = memoryOf(model, d))
        model.elements[*memory].block->value = d.zeroValue;
}

} // namespace

void noteDeclaration(Conversion& model, const std::string& name, const std::string& storage,
                     const std::string& type, const std::string& dimensions, const std::string& zeroValue) {
    Conversion::Declaration d;
    d.diagram = model.currentSystem().str();
    d.name = name;
    d.isStatic = storage == "static";
    d.type = type;
    d.dimensions = dimensions;
    d.zeroValue = zeroValue;
    model.declarations.push_back(std::move(d));
    model.initialiserMayFollow = true;
}

void noteInitialisation(Conversion& model, const GroupRecords& group) {
    if (!model.initialiserMayFollow || model.declarations.empty())
        return;
    Conversion::Declaration& d = model.declarations.back();
    if (d.diagram != model.currentSystem().str())
        return;
    const std::string caption = group.caption();
    const bool variable = caption == "CallVar";
    if (!variable && caption != "CallAddress")
        return;
    for (size_t i = 1; i + 1 < group.size(); ++i) {
        if (!group.isText(i))
            continue;
        const std::string shown = group.shown(i);
        if (variable && shown == d.name) {
            // The initialiser's value is drawn before the box it is written to: the last such box is it.
            std::erase_if(d.initialWrites, [](const auto& w) { return w.element < 0; });
            d.initialWrites.push_back({group[0].kind, group[0].number, -1});
            return;
        }
        // An element the list gives its value: "t[2]".
        const std::string_view element(shown);
        if (!variable && element.size() > d.name.size() + 2 && element.starts_with(d.name) &&
            element[d.name.size()] == '[' && element.back() == ']') {
            const std::string_view index =
                element.substr(d.name.size() + 1, element.size() - d.name.size() - 2);
            if (!index.empty() && index.size() < 10 &&
                std::all_of(index.begin(), index.end(), [](char c) { return c >= '0' && c <= '9'; }))
                d.initialWrites.push_back({group[0].kind, group[0].number, std::stoi(std::string(index))});
            return;
        }
    }
}

void noteInitialised(Conversion& model, const std::string& name) {
    if (model.initialiserMayFollow && !model.declarations.empty()) {
        Conversion::Declaration& d = model.declarations.back();
        if (d.name == name && d.diagram == model.currentSystem().str())
            d.initialised = true;
    }
    model.initialiserMayFollow = false;
}

void applyDeclarations(Conversion& model) {
    std::set<std::pair<std::string, std::string>> seen;
    for (const Conversion::Declaration& d : model.declarations) {
        if (!seen.emplace(d.diagram, d.name).second) {
            warn(model, d.diagram,
                 "the variable \"" + d.name +
                     "\" is declared again in an inner block: the model keeps one data store for both");
            continue;
        }
        if (!d.dimensions.empty())
            startArray(model, d);
        if (!d.initialised || dropUnfedInitialisation(model, d))
            continue;
        if (d.isStatic)
            keepInitialValues(model, d);
        else
            sizeInitialisedArray(model, d);
    }
}
