/*
 * Replaces enumerator names in the model's blocks with their numbers, looking each block up in the
 * table of its own source, so two sources may give one name different values. The tables are read
 * first; one walk over the elements then rewrites case lists, constants and data store reads in
 * place. Case labels left without a number are gathered while their list is rewritten and reported
 * after it.
 */
#include "EnumeratorValues.h"

#include "conversion/BlockTypes.h"
#include "conversion/ConstantText.h"
#include "conversion/Conversion.h"
#include "conversion/DiagramFunction.h"
#include "conversion/EnumeratorFile.h"

#include <optional>
#include <unordered_map>
#include <utility>

namespace {

using Values = EnumeratorTable;

// The case list with each label that names an enumerator replaced by its value: "{RED,[2,BLUE]}" gives
// "{0,[2,6]}". The labels left that are no number are added to `unknown`.
std::string caseConditionsWithValues(const std::string& conditions, const Values& values,
                                     std::vector<std::string>& unknown) {
    std::string result;
    std::string label;
    // Ends the label gathered so far. It is empty where two separators meet, as in "]}", and
    // nothing is added then; a label that is already a number is copied through unchanged.
    auto flush = [&] {
        if (label.empty())
            return;
        if (const auto found = values.find(label); found != values.end())
            label = found->second;
        else if (!constantValue(label))
            unknown.push_back(label);
        result += label;
        label.clear();
    };
    for (char c : conditions) {
        if (c == '{' || c == '}' || c == '[' || c == ']' || c == ',') {
            flush();
            result += c;
        } else {
            label += c;
        }
    }
    // A label with no separator after it, as in a bare "RED", is still held here and would be
    // missing from the result.
    flush();
    return result;
}

class EnumeratorPass {
public:
    EnumeratorPass(Conversion& model, std::unordered_map<std::string, Values> values)
        : model_(model), values_(std::move(values)) {}

    void run() {
        static const Values none;
        for (size_t i = 0; i < model_.elements.size(); ++i) {
            Element& e = model_.elements[i];
            if (e.kind != BLOCK)
                continue;
            // With no table for its source a block gets the empty one: constants and reads stay as
            // they are, while case labels are still checked for being numbers.
            const auto found = values_.find(e.source_file.str());
            const Values& values = found == values_.end() ? none : found->second;
            BlockPart& b = *e.block;
            switch (blockTypeOf(b.block_type)) {
            case BlockType::SwitchCase:
                keepCaseLabels(e, values);
                break;
            case BlockType::Constant:
                // The whole value must be the name: with BLUE as 6, "BLUE" becomes "6" but "BLUE +
                // 1" stays.
                if (const auto value = values.find(b.value.str()); value != values.end())
                    b.value = value->second;
                break;
            case BlockType::DataStore:
            case BlockType::DataStoreRead:
                // The analyser refuses a variable named like an enumerator of the file: a store of that
                // name is the enumerator.
                if (const auto value = values.find(b.data_store_name.str()); value != values.end()) {
                    // The block keeps its own name, by which lines find their ends. The store name
                    // is emptied because ExitBuilder, for one, takes any nonempty one as a store
                    // name in use.
                    b.block_type = "Constant";
                    b.value = value->second;
                    b.data_store_name = std::string();
                }
                break;
            default:
                break;
            }
        }
    }

private:
    void keepCaseLabels(Element& e, const Values& values) {
        std::vector<std::string> unknown;
        BlockPart& b = *e.block;
        b.typeTexts->case_conditions =
            caseConditionsWithValues(b.typeTexts->case_conditions.str(), values, unknown);
        const std::string diagram = model_.diagramOf(e.system.str());
        for (const std::string& label : unknown)
            model_.console.warnAbout(diagram, functionOfDiagram(diagram, e.source_file.str()),
                                     "the case label \"" + label +
                                         "\" of the switch is no number; the SwitchCase block holds it as "
                                         "text, which matches nothing");
    }

    Conversion& model_;
    const std::unordered_map<std::string, Values> values_;
};

} // namespace

void buildEnumeratorValues(Conversion& model, const std::string& folder, const std::vector<std::string>& sources,
                           size_t sizeLimit) {
    // Keyed by the source name as given, which must equal the blocks' source_file text for run()
    // to find the table.
    std::unordered_map<std::string, Values> values;
    for (const std::string& source : sources)
        values.emplace(source, readEnumeratorFile(folder, source, sizeLimit));
    EnumeratorPass(model, std::move(values)).run();
}
