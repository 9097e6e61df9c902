/*
 * Warns about functions where C would wrap or cut an integer that the blocks carry whole.
 * noteDeclaredType collects the declarations that matter; warnWrappingArithmetic, which needs the
 * model's elements in place, groups them by function and goes over the blocks. It tells of
 * arithmetic in a function that has an unsigned variable, and of a write to a narrow variable
 * whose source is not known to fit. A function's diagram gets at most one warning, for the first
 * case met in element order.
 */
#include "WrappingTypes.h"

#include "BlockTypes.h"
#include "ConstantText.h"
#include "Conversion.h"
#include "DiagramFunction.h"
#include "StatementParents.h"

#include <map>
#include <optional>
#include <set>
#include <unordered_map>

namespace {

bool isUnsigned(const std::string& type) {
    return type.rfind("unsigned", 0) == 0;
}

// The range a narrow type holds; none for a type that holds every int.
std::optional<std::pair<long long, long long>> rangeOf(const std::string& type) {
    // Spellings are matched whole, and plain char counts as signed. unsigned int has no range here
    // and matters only to the arithmetic check.
    if (type == "char" || type == "signed char")
        return std::pair{-128LL, 127LL};
    if (type == "unsigned char")
        return std::pair{0LL, 255LL};
    if (type == "short" || type == "short int" || type == "signed short" || type == "signed short int")
        return std::pair{-32768LL, 32767LL};
    if (type == "unsigned short" || type == "unsigned short int")
        return std::pair{0LL, 65535LL};
    return std::nullopt;
}

bool isArithmetic(BlockType type) {
    return type == BlockType::Sum || type == BlockType::Product || type == BlockType::Gain ||
           type == BlockType::Math;
}

} // namespace

// Keeps only what the later checks can use: int is dropped, unsigned int serves the arithmetic
// check and short the check of writes. The system is taken from the model at the moment of the
// call, so call this while the declaration's own system is current.
void noteDeclaredType(Conversion& model, const std::string& name, const std::string& type) {
    if (isUnsigned(type) || rangeOf(type))
        model.declaredTypes.push_back({model.currentSystem(), name, type});
}

void warnWrappingArithmetic(Conversion& model) {
    if (model.declaredTypes.empty())
        return;
    // The wrapping variables of each function, by the function's diagram. A declaration may come before any
    // node of its diagram names the source, so the diagram, not the source, tells the function.
    const std::unordered_map<std::string, size_t> parents = statementParents(model);
    std::map<std::string, std::map<std::string, std::string>> typesOf;
    // Declarations in nested statement bodies are filed under their function's diagram; a name
    // declared twice in one function keeps the type noted last.
    for (const Conversion::DeclaredType& d : model.declaredTypes)
        typesOf[functionDiagram(model, parents, d.diagram)][d.name] = d.type;

    std::unordered_map<std::string, std::string> diagramOf;
    std::set<std::string> told;
    auto tell = [&](const std::string& diagram, const std::string& sourceFile, const std::string& what) {
        if (told.insert(diagram).second)
            model.console.warnAbout(diagram, functionOfDiagram(diagram, sourceFile), what);
    };
    // Elements come in runs of one system: its function and that function's types are looked up once per
    // run, not hashed and searched for every block.
    SharedText runSystem;
    const std::string* function = nullptr;
    auto types = typesOf.end();
    for (size_t i = 0; i < model.elements.size(); ++i) {
        const Element& e = model.elements[i];
        if (e.kind != BLOCK || e.system.empty() || e.source_file.empty())
            continue;
        if (function == nullptr || e.system != runSystem) {
            auto known = diagramOf.find(e.system);
            if (known == diagramOf.end())
                known = diagramOf.emplace(e.system.str(), functionDiagram(model, parents, e.system)).first;
            runSystem = e.system;
            // The pointer stays good while diagramOf grows, because an unordered_map does not move
            // its elements.
            function = &known->second;
            types = typesOf.find(*function);
        }
        if (types == typesOf.end() || told.count(*function))
            continue;
        const BlockType type = blockTypeOf(e.block->block_type);
        // The test goes by function, not by data flow: one arithmetic block and one unsigned
        // variable are enough. The map is sorted, so the variable named is the first unsigned one
        // by name.
        if (isArithmetic(type)) {
            for (const auto& [name, declared] : types->second)
                if (isUnsigned(declared)) {
                    tell(*function, e.source_file,
                         "its arithmetic computes with the unsigned variable \"" + name +
                             "\", which C computes modulo 2 to the power of its width; the blocks carry no "
                             "data type and do not wrap");
                    break;
                }
            continue;
        }
        if (type != BlockType::DataStoreWrite)
            continue;
        const auto stored = types->second.find(e.block->data_store_name.str());
        if (stored == types->second.end())
            continue;
        const std::optional<std::pair<long long, long long>> range = rangeOf(stored->second);
        if (!range)
            continue;
        // What feeds the write: a constant the type holds, or a variable of the same type, is stored as it is.
        bool kept = false;
        for (size_t j : model.elementsOfSystem(e.system)) {
            const Element& l = model.elements[j];
            if (l.kind != LINE || l.line->dst_block != e.block->name)
                continue;
            // The lookup goes by name alone, so the source's system is compared as well.
            for (size_t s : model.elementsNamed(l.line->src_block)) {
                const Element& source = model.elements[s];
                if (source.kind != BLOCK || source.system != e.system)
                    continue;
                const BlockType sourceType = blockTypeOf(source.block->block_type);
                if (sourceType == BlockType::Constant) {
                    const std::optional<std::string> value = constantValue(source.block->value.str());
                    char* end = nullptr;
                    const long long number = value ? std::strtoll(value->c_str(), &end, 10) : 0;
                    // The whole text has to be a decimal number within the range: 200 is kept for
                    // unsigned char but not for char, and 1.5 fails because the parse stops at the
                    // point. strtoll clamps a number too large for long long to a limit outside
                    // every range above.
                    kept = value && end && *end == '\0' && number >= range->first && number <= range->second;
                } else if (sourceType == BlockType::DataStoreRead) {
                    const auto read = types->second.find(source.block->data_store_name.str());
                    // A source variable with no noted type, such as an int, may hold more than the
                    // range, so it does not count as kept.
                    kept = read != types->second.end() && read->second == stored->second;
                }
            }
        }
        // A source of some other type, or none found, also ends here, since kept starts out false.
        if (!kept)
            tell(*function, e.source_file,
                 "the value stored into the " + stored->second + " variable \"" + stored->first +
                     "\" is computed as an int and not cut to the width of its type; the blocks carry no data "
                     "type");
    }
}
