#include "lowering/Declarations.h"

#include "conversion/BlockTypes.h"
#include "conversion/ConstantText.h"
#include "conversion/Conversion.h"
#include "conversion/DiagramFunction.h"
#include "lowering/GroupRecords.h"

#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace {

// Where the initialisations taken out go: no diagram, subsystem or key names this system (its name starts
// with \x01), so nothing of it is written.
const SharedText& takenOut() {
    static const SharedText nowhere(std::string_view("\x01static initialisers"));
    return nowhere;
}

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

// The line into `block`, when one line alone ends there, and the Constant it comes from.
std::pair<std::optional<size_t>, std::optional<size_t>> constantInto(Conversion& model,
                                                                     const std::string& system,
                                                                     const std::string& block) {
    std::optional<size_t> line;
    for (size_t i : model.elementsOfSystem(system)) {
        const Element& l = model.elements[i];
        if (l.kind == LINE && l.line->dst_block == block && l.line->branch.empty())
            line = i;
    }
    if (!line)
        return {};
    for (size_t s : model.elementsNamed(model.elements[*line].line->src_block)) {
        const Element& source = model.elements[s];
        if (source.kind == BLOCK && source.system == system &&
            blockTypeOf(source.block->block_type) == BlockType::Constant)
            return {line, s};
    }
    return {line, std::nullopt};
}

void keepInitialValue(Conversion& model, const Conversion::Declaration& d) {
    std::optional<size_t> memory;
    std::optional<size_t> write;
    for (size_t i : model.elementsOfSystem(d.diagram)) {
        const Element& e = model.elements[i];
        if (e.kind != BLOCK || e.block->data_store_name.str() != d.name)
            continue;
        const BlockType type = blockTypeOf(e.block->block_type);
        if (type == BlockType::DataStoreMemory && !memory)
            memory = i;
        else if (type == BlockType::DataStoreWrite && e.block->node_kind == d.initialisedKind &&
                 e.block->node_no == d.initialisedNumber)
            write = i;
    }
    if (!memory || !write)
        return;
    const auto [line, constant] = constantInto(model, d.diagram, model.elements[*write].block->name);
    const std::optional<std::string> value =
        constant ? constantValue(model.elements[*constant].block->value.str()) : std::nullopt;
    if (!value) {
        warn(model, d.diagram,
             "the initialiser of the static variable \"" + d.name +
                 "\" is no constant: the model stores it at every call, where C stores it once, before the "
                 "program starts");
        return;
    }
    model.elements[*memory].block->value = *value;
    for (size_t i : {*write, *line, *constant})
        model.moveToSystem(i, takenOut());
}

// An initialiser the diagram draws as a write fed by nothing: a list in braces (`int t[3] = {4, 5, 6};`,
// `int x = {7};`), whose values no node shows. Its block is taken out, so that the model holds no block
// without a type; the function is reported. True when there was one.
bool dropUnfedInitialisation(Conversion& model, const Conversion::Declaration& d) {
    std::vector<size_t> unfed;
    for (size_t i : model.blocksOfNode(d.diagram, d.initialisedKind, d.initialisedNumber))
        if (model.elements[i].kind == BLOCK &&
            blockTypeOf(model.elements[i].block->block_type) == BlockType::DataStore)
            unfed.push_back(i);
    if (unfed.empty())
        return false;
    for (size_t i : unfed)
        model.moveToSystem(i, takenOut());
    warn(model, d.diagram,
         "the initialiser of the variable \"" + d.name +
             "\" is a list in braces, whose values the diagram does not show: the model does not give them "
             "to the variable");
    return true;
}

} // namespace

void noteDeclaration(Conversion& model, const std::string& name, const std::string& storage,
                     const std::string& type) {
    const bool isStatic = storage == "static";
    model.declarations.push_back({model.currentSystem().str(), name, isStatic, 0, 0, type});
    model.initialiserMayFollow = true;
}

void noteInitialisation(Conversion& model, const GroupRecords& group) {
    if (!model.initialiserMayFollow || model.declarations.empty())
        return;
    // The initialiser's boxes carry the line of no statement; a statement's box ends the wait.
    if (group[0].source_line != 0) {
        model.initialiserMayFollow = false;
        return;
    }
    Conversion::Declaration& d = model.declarations.back();
    if (group.caption() != "CallVar" || d.diagram != model.currentSystem().str())
        return;
    for (size_t i = 1; i + 1 < group.size(); ++i)
        if (group.isText(i) && group.shown(i) == d.name) {
            d.initialisedKind = group[0].kind;
            d.initialisedNumber = group[0].number;
            model.initialiserMayFollow = false;
            return;
        }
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
        if (d.initialisedKind != 0 && !dropUnfedInitialisation(model, d) && d.isStatic)
            keepInitialValue(model, d);
    }
}
