#include "lowering/IntegerArithmetic.h"

#include "lowering/BlockFactory.h"
#include "conversion/BlockTypes.h"
#include "conversion/ConstantArithmetic.h"
#include "conversion/Conversion.h"
#include "conversion/DiagramFunction.h"
#include "conversion/DiagramLine.h"
#include "conversion/InputFeeds.h"
#include "conversion/ModelDataType.h"
#include "conversion/NameTable.h"
#include "tree/StatementTree.h"
#include "tree/SystemContents.h"
#include "conversion/TextHash.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

// A value's C type as far as the diagrams tell it: an integer type by its model data type, a floating
// type, or none known (a variable of the file, a function's result, a pointer).
struct ValueType {
    enum Kind { Unknown, Integer, Floating } kind = Unknown;
    std::string dataType;
};

ValueType ofDataType(const std::string& dataType) {
    if (dataType.empty())
        return {};
    if (dataType == "double" || dataType == "single")
        return {ValueType::Floating, dataType};
    return {ValueType::Integer, dataType};
}

const ValueType INT{ValueType::Integer, "int32"};

// The type found for each element, by its position, and the elements whose type is being found (a loop of
// lines tells none). A model holds millions of elements and the pass types most of its blocks, but a few
// distinct types: each element holds the number of its type among them, where a hash map took a node and
// a hash per element.
class TypesByElement {
public:
    const ValueType* find(size_t element) const {
        const uint16_t number = element < numbers_.size() ? numbers_[element] : NONE;
        return number == NONE || number == BEING_TYPED ? nullptr : &distinct_[number - 1];
    }
    bool isBeingTyped(size_t element) const { return element < numbers_.size() && numbers_[element] == BEING_TYPED; }
    void markBeingTyped(size_t element) { numberAt(element) = BEING_TYPED; }
    void set(size_t element, const ValueType& type) { numberAt(element) = numberOf(type); }

private:
    static constexpr uint16_t NONE = 0;
    static constexpr uint16_t BEING_TYPED = UINT16_MAX;

    uint16_t& numberAt(size_t element) {
        if (element >= numbers_.size())
            numbers_.resize(std::max(element + 1, numbers_.size() + numbers_.size() / 2), NONE);
        return numbers_[element];
    }

    uint16_t numberOf(const ValueType& type) {
        for (size_t i = 0; i < distinct_.size(); ++i)
            if (distinct_[i].kind == type.kind && distinct_[i].dataType == type.dataType)
                return static_cast<uint16_t>(i + 1);
        // The data types are the model's few and the texts of the casts read, each type met once here.
        if (distinct_.size() + 1 >= BEING_TYPED)
            throw std::length_error("too many distinct value types");
        distinct_.push_back(type);
        return static_cast<uint16_t>(distinct_.size());
    }

    std::vector<uint16_t> numbers_;
    std::vector<ValueType> distinct_;
};

// What an integer type of the model holds; an int's range for a type that is no integer type.
std::pair<long long, long long> rangeOf(const std::string& dataType) {
    return integerTypeRange(dataType).value_or(std::make_pair(-2147483648LL, 2147483647LL));
}

// C's integer promotion: what is narrower than int computes as an int.
ValueType promoted(const ValueType& t) {
    return t.kind == ValueType::Integer && t.dataType != "uint32" ? INT : t;
}

// C's usual arithmetic conversions of two operands.
ValueType common(const ValueType& a, const ValueType& b) {
    const bool singleA = a.kind == ValueType::Floating && a.dataType == "single";
    const bool singleB = b.kind == ValueType::Floating && b.dataType == "single";
    // A float with a float or an integer computes in float; with a double, or with what the diagrams do
    // not type (which may be a double), it is none known to be a float.
    if ((singleA && (singleB || b.kind == ValueType::Integer)) || (singleB && a.kind == ValueType::Integer))
        return {ValueType::Floating, "single"};
    if ((singleA || singleB) && (a.kind == ValueType::Unknown || b.kind == ValueType::Unknown))
        return {};
    if (a.kind == ValueType::Floating || b.kind == ValueType::Floating)
        return {ValueType::Floating, "double"};
    if (a.kind == ValueType::Unknown || b.kind == ValueType::Unknown)
        return {};
    const ValueType pa = promoted(a), pb = promoted(b);
    return pa.dataType == "uint32" || pb.dataType == "uint32" ? ValueType{ValueType::Integer, "uint32"} : INT;
}

std::optional<long long> integerValue(const std::string& text) {
    if (text.empty())
        return std::nullopt;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    if (end == nullptr || *end != '\0')
        return std::nullopt;
    return value;
}

// A number as the model writes a Constant: a decimal integer is an int when an int holds it.
ValueType ofConstant(const std::string& text) {
    if (text.find_first_of(".eE") != std::string::npos)
        return {ValueType::Floating, "double"};
    const std::optional<long long> value = integerValue(text);
    return value && *value >= -2147483648LL && *value <= 2147483647 ? INT : ValueType{};
}

// A number converted to an integer type as C converts it: toward zero, then modulo the type's width. None
// for what is no number or lies beyond what a conversion defines anywhere.
std::optional<std::string> convertedNumber(const std::string& text, const std::string& dataType) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (text.empty() || end == nullptr || *end != '\0' || !(std::fabs(value) < 1e15))
        return std::nullopt;
    return std::to_string(static_cast<long long>(convertedToIntegerType(value, rangeOf(dataType))));
}

using Feed = InputFeeds::Feed;

class ArithmeticPass {
public:
    ArithmeticPass(Conversion& model, StatementTree& tree) : model_(model), tree_(tree) {
        for (Conversion::Declaration& d : model.declarations) {
            d.dataType = declarationType(d);
            declared_[functionOf(d.diagram)][d.name] = d.dataType;
        }
        for (const auto& [name, type] : model.fileScopeTypes)
            fileScope_[name] = dataTypeOf(type);
    }

    void run() {
        resolveCastTypes();
        const size_t count = model_.elements.size();
        // Elements come in runs of one system, and a function's diagram comes back between the runs of the
        // operands and conditions made inside it: what ends where in a few systems of many elements (the only
        // ones filed, see feedOf) is kept across runs, and let go when more are, as a model holds tens of
        // thousands of systems whose feeds together would outweigh it. A system met again after is walked
        // again. Whether the run's system is a shift's is asked once a run.
        SharedText run;
        bool runIsShift = false;
        for (size_t i = 0; i < count; ++i) {
            const Element& e = element(i);
            if (e.kind != BLOCK)
                continue;
            if (run != e.system) {
                if (feeds_.size() >= KEPT_FEEDS)
                    feeds_.clear();
                run = e.system;
                runIsShift = isShiftSystem(run.str());
            }
            if (runIsShift)
                continue;
            const BlockPart& b = *e.block;
            switch (blockTypeOf(b.block_type)) {
            case BlockType::Product:
                if (b.inputs.str().find('/') != std::string::npos) {
                    keepDivision(i);
                    break;
                }
                if (typeOf(i).kind == ValueType::Integer && typeOf(i).dataType == "uint32") {
                    multiplyUnsigned(i);
                    break;
                }
                [[fallthrough]];
            case BlockType::Sum:
                promoteNarrowInputs(i);
                wrapUnsigned(i);
                roundToSingle(i);
                break;
            case BlockType::Gain:
                keepGain(i);
                break;
            case BlockType::SubSystem:
                if (isShiftSystem(b.system_key.str()))
                    wrapUnsigned(i);
                else if (!b.callee.empty())
                    convertArguments(i);
                break;
            case BlockType::RelationalOperator:
                compareInCommonType(i);
                break;
            case BlockType::Switch:
                chooseInCommonType(i, {1, 3});
                break;
            case BlockType::Merge: {
                std::vector<int32_t> ports(static_cast<size_t>(std::max(inputCount(b), 0)));
                std::iota(ports.begin(), ports.end(), 1);
                chooseInCommonType(i, ports);
                break;
            }
            case BlockType::Reference:
                keepBitwise(i);
                break;
            case BlockType::Math:
                if (typeOf(i).dataType == "uint32")
                    convertSignedOperands(i, 2);
                break;
            case BlockType::DataStoreWrite:
                keepStore(i, declaredType(e.system.str(), b.data_store_name.str()), 1);
                break;
            case BlockType::Assignment:
                // A value stored into an element of a table takes the elements' type.
                keepStore(i, typeOf(i).dataType, 2);
                break;
            case BlockType::Outport:
                // The function's own output hands out its result, converted to the result type as C
                // converts a returned value.
                if (functionOf(e.system.str()) == e.system.str())
                    keepStore(i, resultDataType(e.system.str()), 1);
                // An operand that writes a variable hands on the value stored, in the variable's type, as
                // C gives `++c` or `(c = v)` the value `c` then holds.
                else if (const std::optional<std::string> stored = storedType(e.system.str()))
                    keepStore(i, *stored, 1);
                break;
            default:
                break;
            }
        }
    }

private:
    const Element& element(size_t i) const { return std::as_const(model_.elements[i]); }

    bool isShiftSystem(const std::string& system) const { return model_.madeSystems.isShift(system); }

    // The blocks of a system stand together and ask for its function in turn: the system asked last is
    // answered without a look-up.
    const std::string& functionOf(const std::string& system) {
        if (lastFunction_ && *lastFunctionOf_ == system)
            return *lastFunction_;
        auto& [asked, function] = functions_.entryFor(system);
        if (!function)
            function = tree_.functionOf(system);
        lastFunctionOf_ = &asked;
        lastFunction_ = &*function;
        return *function;
    }

    // The type of what an operand's subsystem stores, when it writes a variable (its DataStoreWrite) or an
    // element of a table (its Assignment, which takes the elements' type); none for any other system.
    std::optional<std::string> storedType(const std::string& system) {
        if (!model_.madeSystems.isOperand(system))
            return std::nullopt;
        std::optional<std::string> stored;
        for (size_t i : model_.elementsOfSystem(system)) {
            const Element& e = element(i);
            if (e.kind != BLOCK)
                continue;
            const BlockType type = blockTypeOf(e.block->block_type);
            if (type == BlockType::Assignment)
                return typeOf(i).dataType;
            if (type == BlockType::DataStoreWrite)
                stored = declaredType(system, e.block->data_store_name.str());
        }
        return stored;
    }

    // The model data type of a variable a function declares: the diagrams name basic types only, and the
    // analyser hands over the arithmetic type of one they declare "void".
    std::string declarationType(const Conversion::Declaration& d) {
        std::string type = dataTypeOf(d.type);
        if (!type.empty() || d.type != "void")
            return type;
        const std::string function = functionOfOwnDiagram(functionOf(d.diagram), sourceOf(d.diagram));
        const auto local = model_.localTypes.find(function + '\n' + d.name);
        return local == model_.localTypes.end() ? "" : dataTypeOf(local->second);
    }

    // A cast to a type the reader found no model data type for (a typedef name) converts to the type it
    // names; one to a type the model has none for (a pointer, a structure) converts to none, as before.
    void resolveCastTypes() {
        for (Element& e : model_.elements) {
            if (e.kind != BLOCK || blockTypeOf(e.block->block_type) != BlockType::DataTypeConversion)
                continue;
            const std::string written = e.block->typeTexts->out_data_type.str();
            if (!written.empty() && !isModelDataType(written))
                e.block->typeTexts->out_data_type = dataTypeOf(written);
        }
    }

    static bool isModelDataType(const std::string& type) {
        static const std::unordered_set<std::string> known = {"int8",   "uint8",  "int16",  "uint16",
                                                              "int32",  "uint32", "double", "single",
                                                              "boolean"};
        return known.count(type) > 0;
    }

    // The model data type of a C type name, through the typedef names of the files.
    std::string dataTypeOf(const std::string& cType) const {
        std::string type = modelDataType(cType);
        if (type.empty())
            if (const auto named = model_.typedefTypes.find(cType); named != model_.typedefTypes.end())
                type = modelDataType(named->second);
        return type;
    }

    // The model data type of the store that carries a function's result past its returns, else of a
    // variable the function of `system` declares, else of the variable of the file of that name; empty
    // when none is known. The converter's own store comes first: a variable of the file that no function
    // uses takes no store name, so it may bear the name the converter gave its store.
    std::string declaredType(const std::string& system, const std::string& variable) {
        if (const auto result = model_.resultStores.find(variable); result != model_.resultStores.end())
            return resultDataType(result->second);
        if (const auto* function = declared_.find(functionOf(system)))
            if (const auto found = function->second.find(variable); found != function->second.end())
                return found->second;
        if (const auto global = fileScope_.find(variable); global != fileScope_.end())
            return global->second;
        return "";
    }

    // The source file the elements of a system name, by which its function is known from its diagram.
    std::string sourceOf(const std::string& system) {
        for (size_t i : model_.elementsOfSystem(system))
            if (!element(i).source_file.empty())
                return element(i).source_file.str();
        return "";
    }

    // The model data type of the result of the function whose own diagram is `diagram`.
    std::string resultDataType(const std::string& diagram) {
        return calleeResultType(functionOfOwnDiagram(diagram, sourceOf(diagram)));
    }

    std::string calleeResultType(const std::string& function) const {
        const auto found = model_.resultTypes.find(function);
        return found == model_.resultTypes.end() ? "" : dataTypeOf(found->second);
    }

    // What ends at each input of the blocks of `system`, found in one walk of the system and walked again
    // only after the system changed.
    const InputFeeds& feedsOf(const SharedText& system) {
        auto known = feeds_.find(system.str());
        if (known == feeds_.end())
            known = feeds_.try_emplace(system.str(), model_, system.str()).first;
        return known->second;
    }

    // The first line, or branch, in element order that ends at the input. A line whose source a rewrite
    // took away is never written: a read made again feeds its end.
    std::optional<Feed> feedOf(size_t block, int32_t port) {
        const Element& e = element(block);
        const std::vector<size_t>& members = model_.elementsOfSystem(e.system.str());
        if (members.size() <= FEW_MEMBERS)
            return InputFeeds::firstSourcedAmong(model_, members, e.block->name, port);
        for (const Feed& feed : feedsOf(e.system).into(e.block->name))
            if (feed.port == port && feed.sourced)
                return feed;
        return std::nullopt;
    }

    // Most systems are an operand's or a condition's few blocks, asked about two or three inputs: their
    // elements are looked through at each question rather than filed once, which costs more than the
    // questions.
    static constexpr size_t FEW_MEMBERS = 32;
    // How many systems' feeds are kept across runs.
    static constexpr size_t KEPT_FEEDS = 8;

    // Forgets what ends where in the system of `block`, whose lines changed.
    void changed(size_t block) { feeds_.erase(element(block).system.str()); }

    ValueType inputType(size_t block, int32_t port) {
        const std::optional<Feed> feed = feedOf(block, port);
        return feed && feed->source ? typeOf(*feed->source) : ValueType{};
    }

    int32_t inputCount(const BlockPart& b) const {
        return std::max<int32_t>(b.ports[IN_PORTS], static_cast<int32_t>(b.inputs.str().size()));
    }

    ValueType typeOf(size_t index) {
        if (const ValueType* known = types_.find(index))
            return *known;
        // A loop of lines tells no type.
        if (types_.isBeingTyped(index))
            return {};
        types_.markBeingTyped(index);
        const ValueType type = computeType(index);
        types_.set(index, type);
        return type;
    }

    ValueType computeType(size_t index) {
        const Element& e = element(index);
        const BlockPart& b = *e.block;
        switch (blockTypeOf(b.block_type)) {
        case BlockType::Constant:
            // A float's literal and an unsigned int's are typed; any other constant is an int or a double by
            // its digits.
            if (!b.typeTexts->out_data_type.empty())
                return ofDataType(b.typeTexts->out_data_type.str());
            return ofConstant(b.value.str());
        case BlockType::DataStoreRead:
            return ofDataType(declaredType(e.system.str(), b.data_store_name.str()));
        case BlockType::DataTypeConversion:
            return ofDataType(b.typeTexts->out_data_type.str());
        case BlockType::Sum:
        case BlockType::Product: {
            ValueType type = promoted(inputType(index, 1));
            for (int32_t p = 2; p <= inputCount(b); ++p)
                type = common(type, inputType(index, p));
            return type;
        }
        case BlockType::Math:
            return b.typeTexts->operator_name.str() == "rem"
                       ? common(inputType(index, 1), inputType(index, 2))
                       : ValueType{};
        case BlockType::Gain:
            return common(inputType(index, 1), ofConstant(b.typeTexts->gain.str()));
        case BlockType::RelationalOperator:
        case BlockType::Logic:
            return INT;
        case BlockType::Reference:
            return bitwiseType(index);
        case BlockType::Switch:
            return common(inputType(index, 1), inputType(index, 3));
        case BlockType::Selector:
        case BlockType::Assignment:
            return inputType(index, 1);
        case BlockType::Merge: {
            // The value of the branch that ran: `return level;` of an unsigned in one branch and `return 0;`
            // in the other merge to an unsigned, which the function's output then converts to its type.
            ValueType type = inputType(index, 1);
            for (int32_t p = 2; p <= inputCount(b); ++p) {
                const ValueType other = inputType(index, p);
                if (other.kind != type.kind || other.dataType != type.dataType)
                    type = common(type, other);
            }
            return type;
        }
        case BlockType::SubSystem: {
            if (isShiftSystem(b.system_key.str()))
                return promoted(inputType(index, 1));
            // A call's value is the callee's result.
            if (!b.callee.empty())
                return ofDataType(calleeResultType(b.callee.str()));
            const std::string& inside = SystemContents::keyOf(b);
            if (model_.madeSystems.isOperand(inside) || !blocksOfType(inside, BlockType::ActionPort).empty()) {
                // An operand's arithmetic, or a branch whose output hands out what it computes.
                const std::vector<size_t> outputs = blocksOfType(inside, BlockType::Outport);
                if (!outputs.empty())
                    return inputType(outputs.front(), 1);
            }
            return elementReadType(inside);
        }
        default:
            return {};
        }
    }

    // The blocks of `type` in `system`, in element order.
    std::vector<size_t> blocksOfType(const std::string& system, BlockType type) {
        std::vector<size_t> blocks;
        for (size_t i : model_.elementsOfSystem(system))
            if (element(i).kind == BLOCK && blockTypeOf(element(i).block->block_type) == type)
                blocks.push_back(i);
        return blocks;
    }

    // The value of a subsystem that reads an element of a table (`gear_ratio[gear]`): the Selector that
    // feeds its output takes the table's type. Any other subsystem tells none.
    ValueType elementReadType(const std::string& system) {
        for (size_t i : blocksOfType(system, BlockType::Outport)) {
            const std::optional<Feed> feed = feedOf(i, 1);
            if (feed && feed->source &&
                blockTypeOf(element(*feed->source).block->block_type) == BlockType::Selector)
                return typeOf(*feed->source);
        }
        return {};
    }

    // A conversion placed at `x`, `y` in the system of `like`, written where `like` is written.
    size_t conversionBeside(size_t like, const std::string& dataType, int32_t x, int32_t y) {
        const size_t conversion = addDataTypeConversion(model_, dataType, element(like).system, x, y);
        Element& made = model_.elements[conversion];
        made.generated = element(like).generated;
        made.source_file = element(like).source_file;
        types_.set(conversion, ofDataType(dataType));
        return conversion;
    }

    size_t lineBetween(size_t source, size_t destination, int32_t port, size_t like) {
        const size_t line = addLine(model_, source, destination, 1, port);
        model_.elements[line].generated = element(like).generated;
        model_.elements[line].source_file = element(like).source_file;
        return line;
    }

    // Every line leaving the block leaves a conversion to `dataType` instead, which the block feeds.
    size_t convertOutput(size_t block, const std::string& dataType) {
        const std::array<int32_t, 4> at = element(block).block->position;
        const size_t conversion = conversionBeside(block, dataType, at[RIGHT] + 10, at[TOP]);
        const std::string name = element(block).block->name;
        const std::string made = element(conversion).block->name;
        const std::vector<size_t> members = model_.elementsOfSystem(element(block).system.str());
        for (size_t i : members)
            if (element(i).kind == LINE && element(i).line->src_block == name)
                model_.elements[i].line->src_block = made;
        lineBetween(block, conversion, 1, block);
        changed(block);
        // What reads the block reads the conversion now.
        types_.set(block, ofDataType(dataType));
        return conversion;
    }

    // The line into the input reaches it through a conversion to `dataType`.
    void convertInput(size_t block, int32_t port, const std::string& dataType) {
        const std::optional<Feed> feed = feedOf(block, port);
        if (!feed)
            return;
        const std::array<int32_t, 4> at = element(block).block->position;
        const size_t conversion = conversionBeside(block, dataType, at[LEFT] - 40, at[TOP] + 25 * (port - 1));
        const std::string made = element(conversion).block->name;
        LinePart& line = *model_.elements[feed->line].line;
        if (feed->branch) {
            line.branch[*feed->branch].dst_block = made;
            line.branch[*feed->branch].dst_port = 1;
        } else {
            line.dst_block = made;
            line.dst_port = 1;
        }
        lineBetween(conversion, block, port, block);
        changed(block);
    }

    void warn(size_t block, const std::string& what) {
        const Element& e = element(block);
        const std::string diagram = model_.diagramOf(e.system.str());
        model_.console.warnAbout(diagram, functionOfDiagram(diagram, e.source_file.str()), what);
    }

    std::string where(size_t block) const {
        const BlockPart& b = *element(block).block;
        return b.src_line > 0 ? " (" + lineText(b.src_line) + ")" : "";
    }

    // A quotient of integers is rounded toward zero, as C rounds it, after each division a later factor
    // multiplies and at the end.
    void keepDivision(size_t product) {
        std::vector<ValueType> operands;
        // An input nothing feeds is no value of an unknown type: the model lacks it anyway.
        bool unfed = false;
        for (int32_t p = 1; p <= inputCount(*element(product).block); ++p) {
            const std::optional<Feed> feed = feedOf(product, p);
            unfed = unfed || !feed || !feed->source;
            operands.push_back(feed && feed->source ? typeOf(*feed->source) : ValueType{});
        }
        if (operands.empty())
            return;
        ValueType result = promoted(operands.front());
        bool unknown = false;
        for (const ValueType& operand : operands) {
            if (operand.kind == ValueType::Floating) {
                roundToSingle(product);
                return;
            }
            unknown = unknown || operand.kind == ValueType::Unknown;
            result = common(result, operand);
        }
        const std::string dataType = unknown ? "int32" : result.dataType;
        promoteNarrowInputs(product);
        if (unknown && !unfed)
            warn(product, "the division" + where(product) +
                              " takes a value whose type neither the diagrams nor the analyser's list of the "
                              "file give (a variable or a function defined in a file the model is not built "
                              "from, a member of a structure); the model rounds the quotient toward zero as C "
                              "rounds an integer one, where C divides a double exactly");
        if (dataType == "uint32")
            convertSignedOperands(product, static_cast<int32_t>(operands.size()));
        splitQuotients(product, dataType);
        convertOutput(product, dataType);
    }

    // Takes the factors up to each division that a later factor multiplies into a product of their own,
    // whose rounded quotient is the first factor of the rest.
    void splitQuotients(size_t product, const std::string& dataType) {
        for (;;) {
            const std::string signs = element(product).block->inputs.str();
            size_t k = 2;
            while (k < signs.size() && !(signs[k] == '*' && signs.find('/', 1) < k))
                ++k;
            if (k >= signs.size())
                return;
            splitHead(product, k, dataType);
        }
    }

    // Takes the first `k` inputs of a sum or product into a block of their own, whose value, converted to
    // `dataType`, is the first input of the rest.
    void splitHead(size_t block, size_t k, const std::string& dataType) {
        const std::string signs = element(block).block->inputs.str();
        const std::string blockType = element(block).block->block_type.str();
        const std::array<int32_t, 4> at = element(block).block->position;
        const size_t head =
            addSumProduct(model_, blockType, element(block).system, signs.substr(0, k), at[LEFT] - 120, at[TOP]);
        model_.elements[head].generated = element(block).generated;
        model_.elements[head].source_file = element(block).source_file;
        const std::string headName = element(head).block->name;
        // Each line ends at one input: the first k move to the new block, the others move up.
        std::vector<std::pair<Feed, int32_t>> feeds;
        for (int32_t p = 1; p <= static_cast<int32_t>(signs.size()); ++p)
            if (const std::optional<Feed> feed = feedOf(block, p))
                feeds.emplace_back(*feed, p);
        for (const auto& [feed, p] : feeds) {
            LinePart& line = *model_.elements[feed.line].line;
            std::string& destination = feed.branch ? line.branch[*feed.branch].dst_block : line.dst_block;
            int32_t& port = feed.branch ? line.branch[*feed.branch].dst_port : line.dst_port;
            if (p <= static_cast<int32_t>(k))
                destination = headName;
            else
                port = p - static_cast<int32_t>(k) + 1;
        }
        changed(block);
        BlockPart& rest = *model_.elements[block].block;
        rest.inputs = (blockType == "Sum" ? "+" : "*") + signs.substr(k);
        rest.ports[IN_PORTS] = static_cast<int32_t>(signs.size() - k + 1);
        lineBetween(convertOutput(head, dataType), block, 1, block);
    }

    // The type C computes a bitwise operator in: its promoted operands' common type, an int where the
    // diagrams do not tell an operand's (C allows no floating one).
    ValueType bitwiseType(size_t block) {
        ValueType type = promoted(inputType(block, 1));
        for (int32_t p = 2; p <= inputCount(*element(block).block); ++p)
            type = common(type, inputType(block, p));
        return type.kind == ValueType::Integer ? type : INT;
    }

    // The Bitwise Operator block computes on the stored integers of inputs that share an integer type:
    // each operand is converted to C's type first (a value of another type wraps, as C converts it). Its
    // result goes on as a double, as every other value of the model does, so that a Sum or a Product it
    // meets computes as before rather than in an integer type that saturates.
    void keepBitwise(size_t block) {
        const ValueType type = bitwiseType(block);
        bool unknown = false;
        for (int32_t p = 1; p <= inputCount(*element(block).block); ++p) {
            const std::optional<Feed> feed = feedOf(block, p);
            unknown = unknown || (feed && feed->source && typeOf(*feed->source).kind == ValueType::Unknown);
            if (feed && feed->source && holdsModelType(*feed->source, type.dataType))
                continue;
            convertInput(block, p, type.dataType);
        }
        if (unknown)
            warn(block, "the bitwise operator" + where(block) +
                            " takes a value whose type neither the diagrams nor the analyser's list of the file "
                            "give (a variable or a function defined in a file the model is not built from, a "
                            "member of a structure); the model computes it in int, where C may compute it and its "
                            "operands in another type (an unsigned one wraps)");
        types_.set(block, type);
        const size_t result = convertOutput(block, "double");
        types_.set(block, type);
        types_.set(result, type);
    }

    // Whether the block's output is a signal of that model data type already.
    bool holdsModelType(size_t block, const std::string& dataType) {
        const BlockPart& b = *element(block).block;
        return blockTypeOf(b.block_type) == BlockType::DataTypeConversion &&
               b.typeTexts->out_data_type.str() == dataType;
    }

    // An unsigned product wraps modulo 2 to the power of 32. Computed in double and wrapped afterwards it
    // would lose the low bits of any product beyond 2 to the power of 53 (a random generator's
    // `seed * 1103515245`), so the block multiplies its operands converted to uint32, wrapping; its result
    // goes on as a double, as the bitwise operators' does.
    void multiplyUnsigned(size_t block) {
        const ValueType type = typeOf(block);
        for (int32_t p = 1; p <= inputCount(*element(block).block); ++p) {
            const std::optional<Feed> feed = feedOf(block, p);
            if (feed && feed->source && holdsModelType(*feed->source, type.dataType))
                continue;
            convertInput(block, p, type.dataType);
        }
        model_.elements[block].block->typeTexts->out_data_type = type.dataType;
        const size_t result = convertOutput(block, "double");
        types_.set(block, type);
        types_.set(result, type);
    }

    // unsigned arithmetic wraps modulo 2 to the power of 32.
    // C computes a sum or product of values narrower than int in int. A block whose inputs all share one
    // integer type computes in that type and saturates there: `p - q` of two unsigned chars 0 and 1 is -1
    // in C and 0 in such a block. Each input is converted to int first.
    void promoteNarrowInputs(size_t block) {
        const int32_t count = inputCount(*element(block).block);
        const ValueType first = inputType(block, 1);
        if (first.kind != ValueType::Integer || promoted(first).dataType == first.dataType)
            return;
        for (int32_t p = 2; p <= count; ++p) {
            const ValueType other = inputType(block, p);
            if (other.kind != first.kind || other.dataType != first.dataType)
                return;
        }
        for (int32_t p = 1; p <= count; ++p)
            convertInput(block, p, "int32");
    }

    // C computes floats in float: a sum, product or quotient of floats (and integers) is rounded to a
    // float, where the model's block computes in double.
    void roundToSingle(size_t block) {
        const ValueType type = typeOf(block);
        if (type.kind != ValueType::Floating || type.dataType != "single")
            return;
        convertIntegersToSingle(block, inputCount(*element(block).block));
        // Each step is rounded: `a + b + c` of floats is (a + b) rounded, plus c, rounded.
        while (element(block).block->inputs.str().size() > 2 &&
               element(block).block->inputs.str().find_first_not_of("+-*/") == std::string::npos)
            splitHead(block, 2, "single");
        convertOutput(block, "single");
    }

    void wrapUnsigned(size_t block) {
        const ValueType type = typeOf(block);
        if (type.kind != ValueType::Integer || type.dataType != "uint32")
            return;
        // A sum whose inputs are all unsigned ints computes in that type and saturates there: 1 - 2 would
        // be 0. With its first input a double it computes exactly, and the conversion after it wraps.
        if (blockTypeOf(element(block).block->block_type) == BlockType::Sum) {
            bool allUnsigned = true;
            for (int32_t p = 1; p <= inputCount(*element(block).block); ++p)
                allUnsigned = allUnsigned && inputType(block, p).dataType == "uint32";
            if (allUnsigned)
                convertInput(block, 1, "double");
        }
        convertOutput(block, "uint32");
    }

    // A Gain computes in its input's type and saturates there, where C negates or scales the promoted
    // value: `-count` of an unsigned char is an int below 0, not 0. A narrower input is converted to the
    // type C computes in; an unsigned int is scaled as a double and wrapped back, as C's unsigned
    // arithmetic wraps.
    void keepGain(size_t gain) {
        const ValueType type = typeOf(gain);
        if (type.kind != ValueType::Integer)
            return;
        const ValueType input = inputType(gain, 1);
        if (type.dataType == "uint32") {
            if (input.kind == ValueType::Integer)
                convertInput(gain, 1, "double");
            convertOutput(gain, "uint32");
        } else if (input.kind == ValueType::Integer && input.dataType != type.dataType) {
            convertInput(gain, 1, type.dataType);
        }
    }

    // C converts an integer operand of float arithmetic to float first: a value beyond 2 to the 24th is
    // rounded before it is added or compared (2147483647 compares equal to 2147483648.0f). A constant a
    // float holds exactly is left as it is.
    void convertIntegersToSingle(size_t block, int32_t count) {
        for (int32_t p = 1; p <= count; ++p)
            convertIntegerToSingle(block, p);
    }

    void convertIntegerToSingle(size_t block, int32_t port) {
        if (inputType(block, port).kind != ValueType::Integer)
            return;
        const std::optional<Feed> feed = feedOf(block, port);
        if (feed && feed->source && blockTypeOf(element(*feed->source).block->block_type) == BlockType::Constant)
            if (const std::optional<long long> value = integerValue(element(*feed->source).block->value.str());
                value && *value >= -(1LL << 24) && *value <= (1LL << 24))
                return;
        convertInput(block, port, "single");
    }

    // The values a choice hands on take their common type, as C converts both values of `c ? 1u : -1` to
    // unsigned int and those of `c ? 0.1f : i` to float: a `?:`'s Switch (its values on the first and
    // the third input) and the Merge of its branches. The type the choice is given already is that common
    // type, so a value left as it was would pass for one of that type (-1 handed out as an unsigned int).
    // A Merge of returns joined from branches is left as it is: C converts each returned value to the
    // result type alone (a `double` function's `return 16777217;` beside `return f;` of a float is not
    // rounded to a float), which the function's output does.
    void chooseInCommonType(size_t block, const std::vector<int32_t>& ports) {
        const ValueType type = typeOf(block);
        const bool toSingle = type.kind == ValueType::Floating && type.dataType == "single";
        const bool toUnsigned = type.kind == ValueType::Integer && type.dataType == "uint32";
        if (!toSingle && !toUnsigned)
            return;
        const bool merge = blockTypeOf(element(block).block->block_type) == BlockType::Merge;
        for (int32_t p : ports) {
            // A Merge hands on the input updated last: a conversion before it would update at every step,
            // so each branch converts its own value, before its output.
            const std::optional<size_t> at = merge ? branchOutput(block, p) : std::optional<size_t>(block);
            if (!at)
                continue;
            const int32_t port = merge ? 1 : p;
            if (toSingle)
                convertIntegerToSingle(*at, port);
            else
                convertSignedOperand(*at, port);
        }
    }

    // The output inside the branch of `?:` that feeds input `port` of a Merge: its one output, or the one
    // of the port the line leaves; none where no such branch feeds it.
    std::optional<size_t> branchOutput(size_t merge, int32_t port) {
        const std::optional<Feed> feed = feedOf(merge, port);
        if (!feed || !feed->source || blockTypeOf(element(*feed->source).block->block_type) != BlockType::SubSystem)
            return std::nullopt;
        const std::string& inside = SystemContents::keyOf(*element(*feed->source).block);
        if (!model_.madeSystems.isChoice(inside))
            return std::nullopt;
        const std::vector<size_t> outputs = blocksOfType(inside, BlockType::Outport);
        if (outputs.size() == 1)
            return outputs.front();
        for (size_t i : outputs)
            if (element(i).block->port == feed->sourcePort)
                return i;
        return std::nullopt;
    }

    // A comparison of an unsigned value with an int compares the int converted to unsigned; a float with
    // an integer compares the integer converted to float.
    void compareInCommonType(size_t relation) {
        const ValueType both = common(inputType(relation, 1), inputType(relation, 2));
        if (both.kind == ValueType::Floating && both.dataType == "single")
            return convertIntegersToSingle(relation, 2);
        const ValueType left = promoted(inputType(relation, 1));
        const ValueType right = promoted(inputType(relation, 2));
        if (left.kind == ValueType::Integer && right.kind == ValueType::Integer && left.dataType != right.dataType)
            convertSignedOperands(relation, 2);
    }

    // The int operands of an operation C computes in unsigned are converted first where the result depends
    // on it (a quotient, a remainder, a comparison); a number that is not negative is the same either way.
    void convertSignedOperands(size_t block, int32_t count) {
        for (int32_t p = 1; p <= count; ++p)
            convertSignedOperand(block, p);
    }

    void convertSignedOperand(size_t block, int32_t port) {
        const std::optional<Feed> feed = feedOf(block, port);
        if (!feed || !feed->source || promoted(typeOf(*feed->source)).dataType != "int32")
            return;
        if (blockTypeOf(element(*feed->source).block->block_type) == BlockType::Constant) {
            const std::optional<long long> value = integerValue(element(*feed->source).block->value.str());
            if (value && *value >= 0)
                return;
        }
        convertInput(block, port, "uint32");
    }

    // A value stored into an integer variable is cut to its type as C converts it: a double is rounded
    // toward zero, and an integer the type does not hold wraps. A value whose type the diagrams do not give
    // is taken as an int, which an int variable holds.
    void keepStore(size_t block, const std::string& dataType, int32_t port) {
        const ValueType target = ofDataType(dataType);
        if (target.kind == ValueType::Unknown || dataType == "double")
            return;
        const std::optional<Feed> feed = feedOf(block, port);
        if (!feed || !feed->source)
            return;
        const size_t source = *feed->source;
        const ValueType value = typeOf(source);
        // A float variable holds what is stored into it rounded to a float, as C converts it.
        if (target.kind == ValueType::Floating) {
            if (value.kind != ValueType::Floating || value.dataType != dataType)
                convertInput(block, port, dataType);
            return;
        }
        if (blockTypeOf(element(source).block->block_type) == BlockType::Constant) {
            const std::optional<long long> number = integerValue(element(source).block->value.str());
            const auto [low, high] = rangeOf(dataType);
            if (number && *number >= low && *number <= high)
                return;
            // A number that feeds this input alone is stored as C converts it, so that it stays a constant
            // (the initial value of a static variable, say).
            const std::optional<std::string> converted = convertedNumber(element(source).block->value.str(), dataType);
            if (converted && !feed->branch && linesLeaving(source) == 1) {
                model_.elements[source].block->value = *converted;
                if (model_.elements[source].block->typeTexts.present())
                    model_.elements[source].block->typeTexts->out_data_type = "";
                types_.set(source, ofConstant(*converted));
                return;
            }
        }
        // A narrower integer is held as it is, but a store keeps the type of what was written last, and
        // what reads the variable computes in the variable's type: an int that holds an unsigned char's
        // value is converted to int, or `t - q` would compute in unsigned char.
        if (value.kind == ValueType::Integer && value.dataType == dataType)
            return;
        if (value.kind == ValueType::Unknown && dataType == "int32")
            return;
        convertInput(block, port, dataType);
    }

    size_t linesLeaving(size_t block) {
        size_t count = 0;
        for (size_t i : model_.elementsOfSystem(element(block).system.str()))
            count += element(i).kind == LINE && element(i).line->src_block == element(block).block->name;
        return count;
    }

    // Each argument of a call is stored into the callee's parameter as an assignment stores it.
    void convertArguments(size_t call) {
        const BlockPart& b = *element(call).block;
        const std::string callee = b.system_key.str();
        if (callee.empty())
            return;
        std::vector<std::string> parameters;
        for (size_t c : model_.elementsOfSystem(callee))
            if (element(c).kind == BLOCK &&
                blockTypeOf(element(c).block->block_type) == BlockType::DataStoreMemory)
                parameters.push_back(declaredType(callee, element(c).block->data_store_name.str()));
        const int32_t count = std::min<int32_t>(b.ports[IN_PORTS], static_cast<int32_t>(parameters.size()));
        for (int32_t p = 1; p <= count; ++p)
            keepStore(call, parameters[static_cast<size_t>(p - 1)], p);
    }

    Conversion& model_;
    StatementTree& tree_;
    // The function of each system asked, and the entry asked last, which never moves as the table grows.
    NameTable<std::optional<std::string>> functions_;
    const std::string* lastFunctionOf_ = nullptr;
    const std::string* lastFunction_ = nullptr;
    using TypesByName = std::unordered_map<std::string, std::string, TextHasher>;
    NameTable<TypesByName> declared_;
    std::unordered_map<std::string, std::string, TextHasher> fileScope_;
    std::unordered_map<std::string, InputFeeds, TextHasher> feeds_;
    TypesByElement types_;
};

} // namespace

void keepIntegerArithmetic(Conversion& model, StatementTree& tree) {
    ArithmeticPass(model, tree).run();
}
