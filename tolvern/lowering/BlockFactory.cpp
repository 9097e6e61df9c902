/*
 * Builds the blocks, lines and annotations of the model and appends them to its element list,
 * where a position in that list is the handle the callers join blocks by. Block builders fill an
 * element completely before moving it into the list. A line stores the names of the blocks at its
 * ends, read from the list, so both blocks must be appended before the line. buildIndexAccess
 * combines these pieces to draw the inside of an array element's subsystem, and addElementAccess
 * makes such a subsystem and fills it in one call.
 */
#include "lowering/BlockFactory.h"

#include "conversion/BlockTypes.h"
#include "conversion/ElementModel.h"
#include "conversion/TagRecord.h"
#include "lowering/OperandBlocks.h"
#include "lowering/SharedSubscripts.h"

#include <utility>

namespace {

// The common start of a made block: its name is made unique because lines refer to blocks by name,
// and its source file is whichever one the model currently works on. Position and port counts are
// left to the caller.
Element newBlock(Conversion& model, const std::string& blockType, const std::string& name,
                 const SharedText& system) {
    Element e;
    e.kind = BLOCK;
    e.system = system;
    e.generated = true;
    e.source_file = model.current_source_file;
    e.block->block_type = blockType;
    e.block->name = model.makeUniqueName(name);
    return e;
}

// Positions are stored as left, top, right and bottom, so the size is added here: 50, 15 with size
// 30 by 20 gives 50, 15, 80, 35.
void place(Element& e, int32_t x, int32_t y, int32_t width, int32_t height) {
    e.block->position = {x, y, x + width, y + height};
}

// A branch of a line into input `port` of block `destination`.
BranchEntry branchInto(const Conversion& model, size_t destination, int32_t port) {
    BranchEntry branch;
    branch.dst_block = model.elements[destination].block->name;
    branch.dst_port = port;
    return branch;
}

} // namespace

size_t addConstant(Conversion& model, const std::string& value, const SharedText& system, int32_t x,
                   int32_t y) {
    Element e = newBlock(model, "Constant", "Constant", system);
    place(e, x, y, 30, 20);
    e.block->value = value;
    e.block->port = 1;
    // Every constant made here feeds a line.
    e.block->ports[OUT_PORTS] = 1;
    return model.appendElement(std::move(e));
}

// The port block serves port `portNumber` of the subsystem that encloses it. The fix-up counts
// these blocks and appends only the ports still lacking, so one placed here is not made twice.
size_t addInOutport(Conversion& model, const std::string& blockType, const std::string& name,
                    const SharedText& system, int32_t x, int32_t y, int32_t portNumber) {
    Element e = newBlock(model, blockType, name, system);
    place(e, x, y, 30, 20);
    e.block->port = portNumber;
    return model.appendElement(std::move(e));
}

size_t addDataStoreRW(Conversion& model, const std::string& blockType, const std::string& dataStoreName,
                      const SharedText& system, char nodeKind, int32_t nodeNo, int32_t srcLine, int32_t x,
                      int32_t y) {
    // The block's own name is made unique while the variable goes into data_store_name, so several
    // accesses to one variable stay separate blocks on the same store.
    Element e = newBlock(model, blockType, "DataStore", system);
    place(e, x, y, 30, 20);
    e.block->data_store_name = dataStoreName;
    e.block->node_kind = nodeKind;
    e.block->node_no = nodeNo;
    e.block->src_line = srcLine;
    e.block->port = 1;
    // A read feeds a line, a write takes one.
    e.block->ports[blockTypeOf(blockType) == BlockType::DataStoreWrite ? IN_PORTS : OUT_PORTS] = 1;
    return model.appendElement(std::move(e));
}

// No position is set: the fix-up's placeDataStoreMemory puts the block in a row below the other
// blocks of its system, whose lowest edge is not settled yet.
void addDataStoreMemory(Conversion& model, const std::string& variableName) {
    Element e = newBlock(model, "DataStoreMemory", "DataStore", model.currentSystem());
    e.block->data_store_name = variableName;
    model.appendElement(std::move(e));
}

size_t addDataTypeConversion(Conversion& model, const std::string& dataType, const SharedText& system,
                             int32_t x, int32_t y) {
    Element e = newBlock(model, "DataTypeConversion", "Conversion", system);
    place(e, x, y, 30, 20);
    e.block->typeTexts->out_data_type = dataType;
    e.block->ports[IN_PORTS] = 1;
    e.block->ports[OUT_PORTS] = 1;
    return model.appendElement(std::move(e));
}

size_t addSumProduct(Conversion& model, const std::string& blockType, const SharedText& system,
                     const std::string& signs, int32_t x, int32_t y) {
    Element e = newBlock(model, blockType, blockType, system);
    place(e, x, y, 75, 20);
    e.block->inputs = signs;
    // One input for each sign character: "+-+" makes three.
    e.block->ports[IN_PORTS] = static_cast<int32_t>(signs.size());
    e.block->ports[OUT_PORTS] = 1;
    return model.appendElement(std::move(e));
}

size_t addBitwiseOperator(Conversion& model, const SharedText& system, const std::string& operatorName,
                          int32_t x, int32_t y) {
    Element e = newBlock(model, "Reference", "Bitwise Operator", system);
    place(e, x, y, 75, 20);
    e.block->typeTexts->operator_name = operatorName;
    // Only the exact text "NOT" makes a one-input block; other operator names take two operands.
    e.block->ports[IN_PORTS] = operatorName == "NOT" ? 1 : 2;
    e.block->ports[OUT_PORTS] = 1;
    return model.appendElement(std::move(e));
}

size_t addSelector(Conversion& model, const SharedText& system, int32_t inputPortWidth, int32_t x, int32_t y,
                   int32_t width, int32_t height) {
    Element e = newBlock(model, "Selector", "Selector", system);
    place(e, x, y, width, height);
    e.block->input_port_width = inputPortWidth;
    // buildIndexAccess feeds the whole array into input 1 and the place to read into input 2.
    e.block->ports[IN_PORTS] = 2;
    e.block->ports[OUT_PORTS] = 1;
    return model.appendElement(std::move(e));
}

size_t addAssignment(Conversion& model, const SharedText& system, int32_t x, int32_t y, int32_t width,
                     int32_t height) {
    Element e = newBlock(model, "Assignment", "Assignment", system);
    place(e, x, y, width, height);
    // The inputs, as buildIndexAccess wires them, are the whole array, the new value and the place
    // it goes to; the output is the changed array.
    e.block->ports[IN_PORTS] = 3;
    e.block->ports[OUT_PORTS] = 1;
    return model.appendElement(std::move(e));
}

void addActionPort(Conversion& model, const SharedText& system, const std::string& actionType) {
    Element e = newBlock(model, "ActionPort", "Action Port", system);
    e.block->position = {170, 15, 230, 45};
    e.block->typeTexts->action_type = actionType;
    model.appendElement(std::move(e));
}

// The key names the system that holds the subsystem's contents. Without a key, the block's unique
// name serves as one and is registered here with its parent system; a given key is taken as it is,
// and registering it is left to the caller.
size_t addSubSystem(Conversion& model, const std::string& name, const SharedText& system,
                    const std::optional<std::string>& key, int32_t x, int32_t y, int32_t width,
                    int32_t height) {
    Element e = newBlock(model, "SubSystem", name, system);
    place(e, x, y, width, height);
    e.block->system_key = key ? *key : e.block->name;
    if (!key)
        model.madeSystems.add(e.block->system_key.str(), system);
    return model.appendElement(std::move(e));
}

// For a key the caller chose but has not registered: it is added to the made systems first, since
// addSubSystem registers only keys it derives itself.
size_t addMadeSubSystem(Conversion& model, const std::string& name, const SharedText& system,
                        const std::string& key, int32_t x, int32_t y, int32_t width, int32_t height) {
    model.madeSystems.add(key, system);
    return addSubSystem(model, name, system, key, x, y, width, height);
}

void addAnnotation(Conversion& model, const std::string& text, int32_t x, int32_t y) {
    Element e;
    e.kind = ANNOTATION;
    e.system = model.currentSystem();
    e.source_file = model.current_source_file;
    e.annotation->text = text;
    e.annotation->x = x;
    e.annotation->y = y;
    model.appendElement(std::move(e));
}

// Fills the caller's record without appending it. The record's system must be set beforehand, as
// it is registered as the parent of the new one, and so must left and top, from which the 30 by 20
// box is measured. The source file is overwritten with the current one.
void addGroupSubSystem(Conversion& model, const std::string& label, Element& record) {
    record.kind = BLOCK;
    record.source_file = model.current_source_file;
    record.block->block_type = "SubSystem";
    record.block->name = model.makeUniqueName(label);
    record.block->system_key = record.block->name;
    model.madeSystems.add(record.block->system_key.str(), record.system);
    record.block->position[RIGHT] = record.block->position[LEFT] + 30;
    record.block->position[BOTTOM] = record.block->position[TOP] + 20;
    record.generated = false;
}

size_t addLine(Conversion& model, size_t source, size_t destination, int32_t sourcePort,
               int32_t destinationPort, const std::vector<Point>& points) {
    Element e;
    e.kind = LINE;
    // A line lies in the system of its source block; the destination's system is not compared with
    // it.
    e.system = model.elements[source].system;
    e.generated = true;
    e.source_file = model.current_source_file;
    e.line->src_block = model.elements[source].block->name;
    e.line->dst_block = model.elements[destination].block->name;
    e.line->src_port = sourcePort;
    e.line->dst_port = destinationPort;
    e.line->points = points;
    return model.appendElement(std::move(e));
}

// `destinations` must not be empty, as its first entry makes the line.
void addBranchingLine(Conversion& model, size_t source,
                      const std::vector<std::pair<size_t, int32_t>>& destinations) {
    const size_t line = addLine(model, source, destinations.front().first, 1, destinations.front().second);
    LinePart& l = *model.elements[line].line;
    // The first destination is listed again here as a branch, which is why the line's own end is
    // cleared afterwards: for two destinations the line holds two branches and no end of its own.
    for (const auto& [destination, port] : destinations)
        l.branch.push_back(branchInto(model, destination, port));
    l.dst_block.clear();
    l.dst_port = 0;
}

void addBranch(Conversion& model, size_t line, size_t destination, int32_t port) {
    LinePart& l = *model.elements[line].line;
    // A line with a single end becomes a branching one on the first call: the old end, with its
    // port and reference, moves into the first branch, and the new destination follows as the
    // second. Later calls find branches and only append.
    if (l.branch.empty()) {
        BranchEntry first;
        first.dst_block = std::move(l.dst_block);
        first.dst_port = l.dst_port;
        first.dst_ref = l.dst_ref;
        l.branch.push_back(std::move(first));
        l.dst_block.clear();
        l.dst_port = 0;
    }
    l.branch.push_back(branchInto(model, destination, port));
}

// Makes the opposite access to the same store: a read gets a write and a write gets a read, under
// a new unique name. Another block type is copied with its type unchanged.
void addDataStorePartner(Conversion& model, const Element& record) {
    Element e;
    e.kind = BLOCK;
    e.block = record.block;
    e.source_file = model.current_source_file;
    e.system = model.currentSystem();
    e.block->name = model.makeUniqueName(record.block->name);
    const BlockType type = blockTypeOf(e.block->block_type);
    if (type == BlockType::DataStoreRead)
        e.block->block_type = "DataStoreWrite";
    else if (type == BlockType::DataStoreWrite)
        e.block->block_type = "DataStoreRead";
    // One and a half widths, with the half rounded down: a block from 50 to 80 shifts by 45, so
    // the partner spans 95 to 125 and leaves a gap of 15.
    int32_t shift = 3 * ((e.block->position[RIGHT] - e.block->position[LEFT]) / 2);
    e.block->position[LEFT] += shift;
    e.block->position[RIGHT] += shift;
    model.appendElement(std::move(e));
}

std::string dataStoreBaseName(const std::string& name) {
    return std::string(dataStoreBaseView(name));
}

// Drops a final `#` and number: "x#2" gives "x", while "x#y" stays whole. Only the last `#`
// counts, so "a#1#2" gives "a#1". The result points into the text passed in, which must outlive
// it; dataStoreBaseName returns a copy instead.
std::string_view dataStoreBaseView(std::string_view name) {
    const size_t hash = name.rfind('#');
    if (hash != std::string_view::npos && isNumber(name.substr(hash + 1)))
        return name.substr(0, hash);
    return name;
}

// False once the record's system holds a memory block of the same node kind and base name, so "x"
// and "x#2" share one memory. Nothing is appended here.
bool needsDataStoreMemory(Conversion& model, const Element& record) {
    std::string base = dataStoreBaseName(record.block->data_store_name);
    for (size_t i : model.elementsOfSystem(record.system)) {
        const Element& e = model.elements[i];
        if (e.block->node_kind == record.block->node_kind &&
            blockTypeOf(e.block->block_type) == BlockType::DataStoreMemory &&
            dataStoreBaseName(e.block->data_store_name) == base)
            return false;
    }
    return true;
}

// Draws the inside of the subsystem at `index`, whose name is an element such as `tab[i]`. An
// Inport as `portKind` asks for the write form, any other type for the read form. One subsystem
// can hold both, the read form placed below the write form.
void buildIndexAccess(Conversion& model, size_t index, BlockType portKind) {
    const std::string system = model.elements[index].block->system_key;
    const std::string name = model.elements[index].block->name;
    const char nodeKind = model.elements[index].block->node_kind;
    const int32_t nodeNo = model.elements[index].block->node_no;
    const int32_t srcLine = model.elements[index].block->src_line;
    const bool write = portKind == BlockType::Inport;

    std::string base = name.substr(0, name.find('['));
    // From the first `[` to the last `]`, so that a nested subscript stays whole: `tab[idx[2]]`
    // gives base `tab` and subscript `idx[2]`. Without a closing bracket the rest of the name is
    // taken, and without an opening one the whole name.
    size_t open = name.find('[');
    size_t close = name.rfind(']');
    // The name is the node's text as the diagram writes it: `&` and `<` in the subscript stand as entities.
    const std::string subscript = decodeEntities(open == std::string::npos ? name
                                                 : close == std::string::npos || close <= open
                                                     ? name.substr(open + 1)
                                                     : name.substr(open + 1, close - open - 1));

    // A write shares the place its statement's read computed; a read hands it out, unless its own node's
    // write takes it already (`r = t[i++] += 2`), whose place it then reads at.
    const std::optional<size_t> partner = subscriptPartner(model, index, subscript);
    // Two inputs on a read's own node show that its write form was built with the place as second
    // input. This has to be known before the port counts are set below.
    const bool takesPlace = partner && (write || model.elements[index].block->ports[IN_PORTS] == 2);
    const bool handsOutPlace = partner && !takesPlace;

    // The element is written through one input and read through one output: each form is built once,
    // however many lines reach it.
    model.elements[index].block->ports[write ? IN_PORTS : OUT_PORTS] =
        partner && (write || handsOutPlace) ? 2 : 1;
    const BlockType port = write ? BlockType::Inport : BlockType::Outport;
    // The port block doubles as the mark of a finished form: an Inport means the write form is
    // there, an Outport the read form.
    for (size_t i : model.elementsOfSystem(system))
        if (model.elements[i].kind == BLOCK && blockTypeOf(model.elements[i].block->block_type) == port)
            return;

    // Built as the first link that reaches the element closes, whose id names no source file: what is
    // built belongs to the element's file, whose enumerators and declarations its reads and arithmetic name.
    struct SourceFileOfElement {
        // newBlock and addLine stamp what they make with the model's current source file, so it is
        // swapped for the whole build. The destructor puts the outer file back on each return and
        // when an exception leaves the function.
        SourceFileOfElement(Conversion& model, const SharedText& file)
            : model(model), outer(std::exchange(model.current_source_file, file)) {}
        ~SourceFileOfElement() { model.current_source_file = outer; }
        Conversion& model;
        SharedText outer;
    } sourceFile(model, model.elements[index].source_file);

    // A subscript that is arithmetic (`tab[i + 1]`) is computed as any other operand is.
    auto addSubscript = [&](int32_t y) {
        return isNumber(subscript) ? addConstant(model, subscript, system, 50, y)
                                   : addOperandBlock(model, subscript, "the subscript", system, 50, y);
    };

    // Writing one element rewrites the whole array: the store is read, the Assignment replaces the
    // value at the given place, and the result goes back to the same store.
    if (write) {
        size_t read = addDataStoreRW(model, "DataStoreRead", base, system, nodeKind, nodeNo, srcLine, 50, 15);
        size_t in = addInOutport(model, "Inport", "In", system, 50, 55, 1);
        // Stays directly before the Assignment: a read form built later takes the element one
        // position ahead of the Assignment as the subscript block and measures its own top from
        // it.
        size_t at = partner ? addInOutport(model, "Inport", "In", system, 50, 95, 2) : addSubscript(95);
        size_t assign = addAssignment(model, system, 125, 20, 75, 30);
        size_t stored =
            addDataStoreRW(model, "DataStoreWrite", base, system, nodeKind, nodeNo, srcLine, 250, 23);
        addLine(model, read, assign, 1, 1);
        addLine(model, in, assign, 1, 2, {{15, 0}, {0, -30}});
        addLine(model, at, assign, 1, 3, {{25, 0}});
        addLine(model, assign, stored, 1, 1);
        if (partner)
            joinSharedSubscript(model, index, *partner, true);
        return;
    }

    // A read placed below an earlier write form, whose subscript block precedes its Assignment.
    int32_t y0 = 0;
    // Searched from the back for the latest Assignment, and before the read form appends anything
    // to this system. With a constant subscript at 95 to 115, y0 becomes 135 and the read block
    // lands at 150. Without a write form y0 stays 0.
    const std::vector<size_t>& members = model.elementsOfSystem(system);
    for (auto i = members.rbegin(); i != members.rend(); ++i)
        if (*i > 0 && model.elements[*i].kind == BLOCK &&
            blockTypeOf(model.elements[*i].block->block_type) == BlockType::Assignment) {
            y0 = 20 + model.elements[*i - 1].block->position[BOTTOM];
            break;
        }
    size_t read =
        addDataStoreRW(model, "DataStoreRead", base, system, nodeKind, nodeNo, srcLine, 50, y0 + 15);
    // The place is computed here, unless this node's write takes it on its second input.
    const std::optional<size_t> at = takesPlace ? std::nullopt : std::optional<size_t>(addSubscript(y0 + 55));
    size_t select = addSelector(model, system, 10, 125, y0 + 20, 75, 21);
    size_t out = addInOutport(model, "Outport", "Out", system, 250, y0 + 19, 1);
    addLine(model, read, select, 1, 1);
    // The Selector's second input is served in one of three ways: from the place the write form
    // takes in, from a subscript computed here and also handed out, or from a subscript used only
    // here.
    if (!at) {
        readAtPlaceTaken(model, system, select);
    } else if (handsOutPlace) {
        const size_t place = addInOutport(model, "Outport", "Out", system, 250, y0 + 59, 2);
        // The one computed subscript feeds both the Selector and the second Outport, so the
        // subscript is evaluated once for the read and its partner.
        addBranchingLine(model, *at, {{select, 2}, {place, 1}});
        joinSharedSubscript(model, index, *partner, false);
    } else {
        addLine(model, *at, select, 1, 2, {{25, 0}});
    }
    addLine(model, select, out, 1, 1);
}

size_t addElementAccess(Conversion& model, const std::string& element, const SharedText& system,
                        const SharedText& sourceFile, char nodeKind, int32_t nodeNo, int32_t srcLine, int32_t x,
                        int32_t y, BlockType portKind) {
    Element e;
    e.system = system;
    // The system is set before this call, which registers it as the parent; the source file and
    // position are set after it, because the call overwrites the file and measures the box from a
    // left and top not yet given.
    addGroupSubSystem(model, element, e);
    e.source_file = sourceFile;
    e.block->node_kind = nodeKind;
    e.block->node_no = nodeNo;
    e.block->src_line = srcLine;
    e.block->position = {x, y, x + 30, y + 20};
    // Appended before its inside is built, since buildIndexAccess reaches the subsystem by its
    // position in the list and reads the node fields set above for the data store blocks it makes.
    const size_t index = model.appendElement(std::move(e));
    buildIndexAccess(model, index, portKind);
    return index;
}
