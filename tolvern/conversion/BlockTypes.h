// The Simulink block types the converter makes, one row each: what the model file writes for a block of
// the type, and how the fix-up pass orders it. Code that treats types differently looks the row up.
#pragma once

#include <string_view>

enum class BlockType {
    Other, // a type no row names, written with its name and nothing of its own
    ActionPort,
    Assignment,
    Constant,
    DataStore, // a variable no line has yet made a read or a write
    DataStoreMemory,
    DataStoreRead,
    DataStoreWrite,
    DataTypeConversion,
    ForIterator,
    Gain,
    If,
    Inport,
    Logic,
    Math,
    Memory,
    Merge,
    Outport,
    Product,
    // A library block; the converter makes one kind only, the Bitwise Operator.
    Reference,
    RelationalOperator,
    Rounding,
    Selector,
    SubSystem,
    Sum,
    Switch,
    SwitchCase,
    WhileIterator,
};
// One past the number of the last type a row names.
constexpr unsigned BLOCK_TYPES_END = static_cast<unsigned>(BlockType::WhileIterator) + 1;

// Which port counts a block's Ports line holds.
enum class PortsLine {
    None,  // no Ports line
    InOut, // inputs and outputs
    All,   // all eight counts
};

struct BlockTypeRow {
    BlockType type;
    std::string_view name;
    PortsLine ports;
    // The sample-time line, and its key.
    bool sampleTime;
    std::string_view sampleTimeKey;
    // A block without inputs, run in the order of its place.
    bool source;
};

// The row of a block type name; the row of BlockType::Other for a name no row has.
const BlockTypeRow& blockTypeRow(std::string_view name);
inline BlockType blockTypeOf(std::string_view name) {
    return blockTypeRow(name).type;
}
// The row of a type; the row of BlockType::Other for Other and for a number no type has.
const BlockTypeRow& blockTypeRow(BlockType type);
// The name of a type a row names; empty for BlockType::Other and for a number no type has.
std::string_view blockTypeName(BlockType type);

inline bool isDataStoreType(BlockType type) {
    return type == BlockType::DataStore || type == BlockType::DataStoreMemory ||
           type == BlockType::DataStoreRead || type == BlockType::DataStoreWrite;
}

// What the caption of a diagram node (an analyser class name without its prefix) makes of the node.
struct CaptionRow {
    std::string_view caption;
    // The block type the node's block starts as. An arithmetic caption (Add, Minus, Mult, Div) turns into
    // `becomes` with `inputs` at the node's label; Break makes no block.
    std::string_view blockType;
    std::string_view becomes;
    std::string_view inputs;
    // Logic, RelationalOperator and Math blocks: their operator; a Bitwise Operator block: its logicop.
    std::string_view operatorName;
    bool makesNoBlock;
};

// The row of a caption; none when the caption names no block type.
const CaptionRow* captionRow(std::string_view caption);
