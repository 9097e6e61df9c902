#include "Declarations.h"

#include "BlockTypes.h"
#include "ConstantText.h"
#include "Conversion.h"
#include "DiagramFunction.h"

#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace {

// Where the initialisations taken out go: no diagram, subsystem or key names this system, so nothing of
// it is written.
const SharedText& takenOut() {
    static const SharedText nowhere(std::string_view("\x01static initialisers"));
    return nowhere;
}

// The analyser draws a declaration's initialiser with the line of no statement: the nodes of every
// statement carry its source line, those of an initialisation 0.
bool isInitialisation(const BlockPart& write) {
    return write.src_line == 0;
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

// The initialisation of one static variable, when the diagram draws one.
void keepInitialValue(Conversion& model, const std::string& system, const std::string& name) {
    std::optional<size_t> memory;
    std::vector<size_t> writes;
    for (size_t i : model.elementsOfSystem(system)) {
        const Element& e = model.elements[i];
        if (e.kind != BLOCK || e.block->data_store_name.str() != name)
            continue;
        const BlockType type = blockTypeOf(e.block->block_type);
        if (type == BlockType::DataStoreMemory && !memory)
            memory = i;
        else if (type == BlockType::DataStoreWrite && isInitialisation(*e.block))
            writes.push_back(i);
    }
    if (!memory)
        return;
    for (size_t w : writes) {
        const std::string writeName = model.elements[w].block->name;
        // The one line into the write and what it comes from: a Constant that feeds nothing else.
        std::optional<size_t> line;
        for (size_t i : model.elementsOfSystem(system)) {
            const Element& l = model.elements[i];
            if (l.kind == LINE && l.line->dst_block == writeName && l.line->branch.empty())
                line = i;
        }
        std::optional<size_t> constant;
        std::optional<std::string> value;
        if (line)
            for (size_t s : model.elementsNamed(model.elements[*line].line->src_block)) {
                const Element& source = model.elements[s];
                if (source.kind == BLOCK && source.system == system &&
                    blockTypeOf(source.block->block_type) == BlockType::Constant) {
                    constant = s;
                    value = constantValue(source.block->value.str());
                }
            }
        if (!constant || !value) {
            warn(model, system,
                 "the initialiser of the static variable \"" + name +
                     "\" is no constant: the model stores it at every call, where C stores it once, before "
                     "the program starts");
            continue;
        }
        model.elements[*memory].block->value = *value;
        for (size_t i : {w, *line, *constant})
            model.moveToSystem(i, takenOut());
    }
}

} // namespace

void noteDeclaration(Conversion& model, const std::string& name, const std::string& storage) {
    model.declarations.push_back({model.currentSystem().str(), name, storage == "static"});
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
        if (d.isStatic)
            keepInitialValue(model, d.diagram, d.name);
    }
}
