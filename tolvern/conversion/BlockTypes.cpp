/*
 * Looks up what is fixed for a block type or a diagram caption in constant tables. A type name
 * goes through a hash table built at the first look-up, a BlockType goes by its number straight
 * into ROWS, and both ways end at the same rows or at one shared fallback row. Captions have a
 * table of their own, scanned in order, and an unknown one gives a null pointer instead of a
 * fallback. The tables are static and constant, so a returned row stays valid for the whole run.
 */
#include "conversion/BlockTypes.h"

#include <cstddef>
#include <iterator>

namespace {

constexpr std::string_view SAMPLE_TIME = "SampleTime";

// A new type needs its enumerator and its row at the same place in both lists, or the
// static_assert below stops the build. Where the sample-time flag is false, the key is left empty.
constexpr BlockTypeRow ROWS[] = {
    {BlockType::ActionPort, "ActionPort", PortsLine::None, false, "", false},
    {BlockType::Assignment, "Assignment", PortsLine::InOut, true, SAMPLE_TIME, false},
    {BlockType::Constant, "Constant", PortsLine::InOut, true, SAMPLE_TIME, true},
    {BlockType::DataStore, "DataStore", PortsLine::InOut, true, SAMPLE_TIME, false},
    {BlockType::DataStoreMemory, "DataStoreMemory", PortsLine::InOut, false, "", false},
    {BlockType::DataStoreRead, "DataStoreRead", PortsLine::InOut, true, SAMPLE_TIME, true},
    {BlockType::DataStoreWrite, "DataStoreWrite", PortsLine::InOut, true, SAMPLE_TIME, false},
    {BlockType::DataTypeConversion, "DataTypeConversion", PortsLine::InOut, true, SAMPLE_TIME, false},
    {BlockType::ForIterator, "ForIterator", PortsLine::InOut, true, SAMPLE_TIME, false},
    {BlockType::Gain, "Gain", PortsLine::InOut, true, SAMPLE_TIME, false},
    {BlockType::If, "If", PortsLine::InOut, true, SAMPLE_TIME, false},
    {BlockType::Inport, "Inport", PortsLine::None, true, SAMPLE_TIME, true},
    {BlockType::Logic, "Logic", PortsLine::InOut, true, SAMPLE_TIME, false},
    {BlockType::Math, "Math", PortsLine::InOut, true, SAMPLE_TIME, false},
    {BlockType::Memory, "Memory", PortsLine::InOut, true, SAMPLE_TIME, false},
    {BlockType::Merge, "Merge", PortsLine::InOut, true, SAMPLE_TIME, false},
    {BlockType::Outport, "Outport", PortsLine::None, true, SAMPLE_TIME, false},
    {BlockType::Product, "Product", PortsLine::InOut, true, SAMPLE_TIME, false},
    {BlockType::Reference, "Reference", PortsLine::InOut, true, SAMPLE_TIME, false},
    {BlockType::RelationalOperator, "RelationalOperator", PortsLine::InOut, true, SAMPLE_TIME, false},
    {BlockType::Rounding, "Rounding", PortsLine::InOut, true, SAMPLE_TIME, false},
    {BlockType::Selector, "Selector", PortsLine::InOut, false, "", false},
    // A subsystem without inputs is a source too; the fix-up pass tells by its counts.
    {BlockType::SubSystem, "SubSystem", PortsLine::All, true, "SystemSampleTime", false},
    {BlockType::Sum, "Sum", PortsLine::InOut, true, SAMPLE_TIME, false},
    {BlockType::Switch, "Switch", PortsLine::InOut, true, SAMPLE_TIME, false},
    {BlockType::SwitchCase, "SwitchCase", PortsLine::InOut, true, SAMPLE_TIME, false},
    {BlockType::WhileIterator, "WhileIterator", PortsLine::InOut, false, "", false},
};

// Kept apart from ROWS because BlockType::Other is number 0 and the rows start at number 1. Its
// empty name is what blockTypeName returns for a number without a row, and a loop over the numbers
// can stop there.
constexpr BlockTypeRow OTHER = {BlockType::Other, "", PortsLine::InOut, true, SAMPLE_TIME, false};

// The rows stand in the order of their types, so that a type finds its row by its number.
constexpr bool rowsInTypeOrder() {
    // Index 0 holds type 1 (ActionPort), hence the shift by one here and in blockTypeRow.
    for (size_t i = 0; i < std::size(ROWS); ++i)
        if (static_cast<size_t>(ROWS[i].type) != i + 1)
            return false;
    return true;
}
// The order test alone would still pass if the last rows were missing. The count closes that gap:
// 27 rows, and BLOCK_TYPES_END is 28.
static_assert(rowsInTypeOrder() && std::size(ROWS) + 1 == BLOCK_TYPES_END);

} // namespace

namespace {

// The rows by a hash of a name's length and outer letters, open addressed: a look-up, done for nearly every
// block each time a pass or the writer asks its type, mostly compares a single text.
class RowTable {
public:
    RowTable() {
        for (const BlockTypeRow& row : ROWS) {
            size_t i = home(row.name);
            // Linear probing: ActionPort and Assignment both have ten letters, begin with A and
            // end with t, so both hash to 881 % 64 = 49, and Assignment moves on to slot 50. The
            // loop ends because there are more slots than rows.
            while (slots_[i])
                i = (i + 1) % SLOTS;
            slots_[i] = &row;
        }
    }

    const BlockTypeRow& find(std::string_view name) const {
        // Must come before home(), which reads the first and last letter and has none to read in
        // an empty name.
        if (name.empty())
            return OTHER;
        // A free slot proves the name absent, since insertion would have filled it and no row is
        // ever removed. Equal hashes prove nothing, so the whole name is compared.
        for (size_t i = home(name); slots_[i]; i = (i + 1) % SLOTS)
            if (slots_[i]->name == name)
                return *slots_[i];
        return OTHER;
    }

private:
    static constexpr size_t SLOTS = 64; // more than twice the rows
    static size_t home(std::string_view name) {
        return (name.size() * 31 + static_cast<unsigned char>(name.front()) * 7 +
                static_cast<unsigned char>(name.back())) %
               SLOTS;
    }

    // Null marks a free slot; both probing loops rely on this initialisation.
    const BlockTypeRow* slots_[SLOTS] = {};
};

} // namespace

const BlockTypeRow& blockTypeRow(std::string_view name) {
    // Built once, at the first call, which C++ guards against concurrent callers; afterwards it is
    // only read.
    static const RowTable table;
    return table.find(name);
}

const BlockTypeRow& blockTypeRow(BlockType type) {
    const size_t number = static_cast<size_t>(type);
    // The range test makes any number cast to BlockType acceptable: 0, a negative one (huge as
    // size_t) and one past the last row all give OTHER.
    return number >= 1 && number <= std::size(ROWS) ? ROWS[number - 1] : OTHER;
}

std::string_view blockTypeName(BlockType type) {
    return blockTypeRow(type).name;
}

namespace {

// The block type texts need not be names in ROWS: Add, Minus, Mult, Div and Break have no row
// there, so blockTypeOf gives Other for them. Captions sharing a block type differ by their
// operator, and the same operator text may serve two types: AndAnd is a Logic block with AND, And
// a Reference block with AND.
constexpr CaptionRow CAPTIONS[] = {
    {"Cste", "Constant", "", "", "", false},
    {"CsteFloat", "Constant", "", "", "", false},
    {"Uminus", "Gain", "", "", "", false},
    {"CallVar", "DataStore", "", "", "", false},
    {"CallAddress", "DataStore", "", "", "", false},
    {"CallField", "DataStore", "", "", "", false},
    {"CallFx", "SubSystem", "", "", "", false},
    {"Cast", "DataTypeConversion", "", "", "", false},
    {"Sum", "Sum", "", "", "", false},
    {"Product", "Product", "", "", "", false},
    {"Add", "Add", "Sum", "++", "", false},
    {"Minus", "Minus", "Sum", "-+", "", false},
    {"Mult", "Mult", "Product", "**", "", false},
    {"Div", "Div", "Product", "/*", "", false},
    {"Modulo", "Math", "", "", "rem", false},
    {"Break", "Break", "", "", "", true},
    {"Return", "Outport", "", "", "", false},
    {"AndAnd", "Logic", "", "", "AND", false},
    {"OrOr", "Logic", "", "", "OR", false},
    {"Not", "Logic", "", "", "NOT", false},
    // C's bitwise operators compute on every bit of their integer operands, as the Bitwise Operator
    // block does; a Logic block would give 0 or 1.
    {"And", "Reference", "", "", "AND", false},
    {"Or", "Reference", "", "", "OR", false},
    {"Xor", "Reference", "", "", "XOR", false},
    {"Complement", "Reference", "", "", "NOT", false},
    {"Lower", "RelationalOperator", "", "", "<", false},
    {"Greater", "RelationalOperator", "", "", ">", false},
    {"LowerEq", "RelationalOperator", "", "", "<=", false},
    {"GreaterEq", "RelationalOperator", "", "", ">=", false},
    {"Equal", "RelationalOperator", "", "", "==", false},
    {"NotEqual", "RelationalOperator", "", "", "~=", false},
};

} // namespace

// Compares whole captions, case included, so And never matches AndAnd. Each caption stands once in
// the table, so the order of the rows does not matter.
const CaptionRow* captionRow(std::string_view caption) {
    for (const CaptionRow& row : CAPTIONS)
        if (row.caption == caption)
            return &row;
    return nullptr;
}
