#include "lowering/ConstantFolding.h"

#include "conversion/BlockTypes.h"
#include "conversion/ConstantArithmetic.h"

#include <cmath>

namespace {

class Folder {
public:
    Folder(Conversion& model, const std::string& system) : model_(model), system_(system) {}

    std::optional<ConstantNumber> fold(size_t block, int depth) {
        // An expression a C initialiser writes is short; a loop of lines is none.
        if (depth > 64)
            return std::nullopt;
        taken_.push_back(block);
        const BlockPart& b = *std::as_const(model_.elements[block]).block;
        switch (blockTypeOf(b.block_type)) {
        case BlockType::Constant:
            return constantNumber(b.value.str());
        case BlockType::Sum:
        case BlockType::Product:
            return combine(block, depth, blockTypeOf(b.block_type) == BlockType::Sum);
        case BlockType::Gain: {
            const std::optional<ConstantNumber> in = input(block, 1, depth);
            const std::optional<ConstantNumber> gain = constantNumber(b.typeTexts->gain.str());
            if (!in || !gain)
                return std::nullopt;
            return appliedOperator(*in, "*", *gain);
        }
        case BlockType::DataTypeConversion: {
            const std::optional<ConstantNumber> in = input(block, 1, depth);
            if (!in)
                return std::nullopt;
            return converted(*in, b.typeTexts->out_data_type.str());
        }
        default:
            return std::nullopt;
        }
    }

    std::vector<size_t> taken() const { return taken_; }

private:
    // A sum or product taken left to right as C groups it; an integer quotient rounds toward zero.
    std::optional<ConstantNumber> combine(size_t block, int depth, bool sum) {
        const std::string signs = std::as_const(model_.elements[block]).block->inputs.str();
        if (signs.empty() || signs.find_first_not_of(sum ? "+-" : "*/") != std::string::npos)
            return std::nullopt;
        std::optional<ConstantNumber> result = ConstantNumber{sum ? 0.0L : 1.0L, true};
        for (size_t k = 0; k < signs.size() && result; ++k) {
            const std::optional<ConstantNumber> in = input(block, static_cast<int32_t>(k + 1), depth);
            if (!in)
                return std::nullopt;
            result = appliedOperator(*result, std::string_view(&signs[k], 1), *in);
        }
        return result;
    }

    static std::optional<ConstantNumber> converted(ConstantNumber in, const std::string& dataType) {
        if (dataType == "double")
            return ConstantNumber{in.value, false};
        if (dataType == "single")
            return ConstantNumber{static_cast<float>(in.value), false};
        const std::optional<std::pair<long long, long long>> range = integerTypeRange(dataType);
        if (!range)
            return std::nullopt;
        return ConstantNumber{convertedToIntegerType(in.value, *range), true};
    }

    // The value at input `port` of the block: one line alone ends there, without branches.
    std::optional<ConstantNumber> input(size_t block, int32_t port, int depth) {
        const std::string& name = std::as_const(model_.elements[block]).block->name;
        std::optional<size_t> line;
        for (size_t i : model_.elementsOfSystem(system_)) {
            const Element& l = std::as_const(model_.elements[i]);
            if (l.kind != LINE)
                continue;
            const bool here = l.line->dst_block == name && l.line->dst_port == port;
            bool branchHere = false;
            for (const BranchEntry& branch : l.line->branch)
                branchHere = branchHere || (branch.dst_block == name && branch.dst_port == port);
            if (branchHere || (here && (line || !l.line->branch.empty())))
                return std::nullopt;
            if (here)
                line = i;
        }
        if (!line)
            return std::nullopt;
        std::optional<size_t> source;
        for (size_t s : model_.elementsNamed(std::as_const(model_.elements[*line]).line->src_block))
            if (model_.elements[s].kind == BLOCK && model_.elements[s].system == system_)
                source = s;
        if (!source)
            return std::nullopt;
        taken_.push_back(*line);
        return fold(*source, depth + 1);
    }

    Conversion& model_;
    const std::string& system_;
    std::vector<size_t> taken_;
};

} // namespace

std::optional<FoldedConstant> foldedConstant(Conversion& model, const std::string& system, size_t block) {
    Folder folder(model, system);
    const std::optional<ConstantNumber> value = folder.fold(block, 0);
    if (!value || !std::isfinite(value->value))
        return std::nullopt;
    return FoldedConstant{constantNumberText(*value), folder.taken()};
}
