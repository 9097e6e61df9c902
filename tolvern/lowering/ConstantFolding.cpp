#include "lowering/ConstantFolding.h"

#include "conversion/BlockTypes.h"
#include "conversion/ConstantText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// A value as C computes it: an integer (the constants' type, int or wider) or a double.
struct Number {
    long double value = 0;
    bool integer = true;
};

// The range of the model's integer types, for a conversion to one.
std::optional<std::pair<long double, long double>> integerRange(const std::string& dataType) {
    if (dataType == "int8")
        return std::make_pair(-128.0L, 127.0L);
    if (dataType == "uint8")
        return std::make_pair(0.0L, 255.0L);
    if (dataType == "int16")
        return std::make_pair(-32768.0L, 32767.0L);
    if (dataType == "uint16")
        return std::make_pair(0.0L, 65535.0L);
    if (dataType == "int32")
        return std::make_pair(-2147483648.0L, 2147483647.0L);
    if (dataType == "uint32")
        return std::make_pair(0.0L, 4294967295.0L);
    return std::nullopt;
}

class Folder {
public:
    Folder(Conversion& model, const std::string& system) : model_(model), system_(system) {}

    std::optional<Number> fold(size_t block, int depth) {
        // An expression a C initialiser writes is short; a loop of lines is none.
        if (depth > 64)
            return std::nullopt;
        taken_.push_back(block);
        const BlockPart& b = *std::as_const(model_.elements[block]).block;
        switch (blockTypeOf(b.block_type)) {
        case BlockType::Constant:
            return number(b.value.str());
        case BlockType::Sum:
        case BlockType::Product:
            return combine(block, depth, blockTypeOf(b.block_type) == BlockType::Sum);
        case BlockType::Gain: {
            const std::optional<Number> in = input(block, 1, depth);
            const std::optional<Number> gain = number(b.typeTexts->gain.str());
            if (!in || !gain)
                return std::nullopt;
            return Number{in->value * gain->value, in->integer && gain->integer};
        }
        case BlockType::DataTypeConversion: {
            const std::optional<Number> in = input(block, 1, depth);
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
    static std::optional<Number> number(const std::string& text) {
        const std::optional<std::string> value = constantValue(text);
        if (!value)
            return std::nullopt;
        const bool integer = value->find_first_of(".eE") == std::string::npos;
        return Number{std::strtold(value->c_str(), nullptr), integer};
    }

    // A sum or product taken left to right as C groups it; an integer quotient rounds toward zero.
    std::optional<Number> combine(size_t block, int depth, bool sum) {
        const std::string signs = std::as_const(model_.elements[block]).block->inputs.str();
        if (signs.empty() || signs.find_first_not_of(sum ? "+-" : "*/") != std::string::npos)
            return std::nullopt;
        Number result{sum ? 0.0L : 1.0L, true};
        for (size_t k = 0; k < signs.size(); ++k) {
            const std::optional<Number> in = input(block, static_cast<int32_t>(k + 1), depth);
            if (!in)
                return std::nullopt;
            result.integer = result.integer && in->integer;
            switch (signs[k]) {
            case '+': result.value += in->value; break;
            case '-': result.value -= in->value; break;
            case '*': result.value *= in->value; break;
            default:
                if (in->value == 0)
                    return std::nullopt;
                result.value /= in->value;
                if (result.integer)
                    result.value = std::trunc(result.value);
            }
            // Beyond an int, C's constant arithmetic overflows or takes a wider type the model has none of.
            if (result.integer && std::fabs(result.value) > 4294967295.0L)
                return std::nullopt;
        }
        return result;
    }

    static std::optional<Number> converted(Number in, const std::string& dataType) {
        if (dataType == "double")
            return Number{in.value, false};
        if (dataType == "single")
            return Number{static_cast<float>(in.value), false};
        const std::optional<std::pair<long double, long double>> range = integerRange(dataType);
        if (!range)
            return std::nullopt;
        const long double whole = std::trunc(in.value);
        const long double span = range->second - range->first + 1;
        long double wrapped = std::fmod(whole - range->first, span);
        if (wrapped < 0)
            wrapped += span;
        return Number{wrapped + range->first, true};
    }

    // The value at input `port` of the block: one line alone ends there, without branches.
    std::optional<Number> input(size_t block, int32_t port, int depth) {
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

std::string valueText(const Number& n) {
    if (n.integer)
        return std::to_string(static_cast<long long>(n.value));
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", static_cast<double>(n.value));
    return text;
}

} // namespace

std::optional<FoldedConstant> foldedConstant(Conversion& model, const std::string& system, size_t block) {
    Folder folder(model, system);
    const std::optional<Number> value = folder.fold(block, 0);
    if (!value || !std::isfinite(value->value))
        return std::nullopt;
    return FoldedConstant{valueText(*value), folder.taken()};
}
