/*
 * Computes a block's value by walking backwards along the lines that feed it until constants are
 * reached. The recursion alternates between fold, which works out one block, and input, which
 * finds the single line into a port and folds that line's source. Both append what they visit to
 * one shared list, so a result carries the blocks and lines it came from. A value missing at one
 * input makes the whole fold yield none.
 */
#include "lowering/ConstantFolding.h"

#include "conversion/BlockTypes.h"
#include "conversion/ConstantArithmetic.h"

#include <cmath>

namespace {

class Folder {
public:
    Folder(const Conversion& model, const InputFeeds& feeds) : model_(model), feeds_(feeds) {}

    std::optional<ConstantNumber> fold(size_t block, int depth) {
        // An expression a C initialiser writes is short; a loop of lines is none.
        if (depth > 64)
            return std::nullopt;
        taken_.push_back(block);
        const BlockPart& b = *model_.elements[block].block;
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
        const std::string signs = model_.elements[block].block->inputs.str();
        // Only a list of signs is folded: "+-" passes, while inputs written as a count such as "2"
        // give none.
        if (signs.empty() || signs.find_first_not_of(sum ? "+-" : "*/") != std::string::npos)
            return std::nullopt;
        // The start is the operator's neutral value, marked as an integer, so the first sign is
        // applied like the rest: 10 and 1 under "+-" give 0 + 10 = 10, then 10 - 1 = 9.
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
        // The pass through float drops the digits a single cannot hold, so 0.1 goes on as
        // 0.10000000149011612.
        if (dataType == "single")
            return ConstantNumber{static_cast<float>(in.value), false};
        const std::optional<std::pair<long long, long long>> range = integerTypeRange(dataType);
        if (!range)
            return std::nullopt;
        return ConstantNumber{convertedToIntegerType(in.value, *range), true};
    }

    // The value at input `port` of the block: one line alone ends there, without branches, and leaves a
    // block of the system.
    std::optional<ConstantNumber> input(size_t block, int32_t port, int depth) {
        std::optional<InputFeeds::Feed> only;
        for (const InputFeeds::Feed& feed : feeds_.into(model_.elements[block].block->name)) {
            if (feed.port != port)
                continue;
            // A second line into the port leaves its value ambiguous, and a branched line feeds
            // other blocks too, which would lose it once the listed elements are taken out.
            if (only || feed.branch || !feed.source)
                return std::nullopt;
            only = feed;
        }
        if (!only)
            return std::nullopt;
        taken_.push_back(only->line);
        return fold(*only->source, depth + 1);
    }

    const Conversion& model_;
    const InputFeeds& feeds_;
    // Grows during the walk and is never cleared, even when the walk fails, so it is meaningful
    // only after a successful fold and a Folder serves one fold.
    std::vector<size_t> taken_;
};

} // namespace

std::optional<FoldedConstant> foldedConstant(const Conversion& model, const InputFeeds& feeds, size_t block) {
    Folder folder(model, feeds);
    const std::optional<ConstantNumber> value = folder.fold(block, 0);
    // A floating result that overflowed to infinity or is not a number cannot be written as a
    // constant.
    if (!value || !std::isfinite(value->value))
        return std::nullopt;
    return FoldedConstant{constantNumberText(*value), folder.taken()};
}
