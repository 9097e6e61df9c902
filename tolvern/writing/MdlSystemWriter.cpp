#include "writing/MdlSystemWriter.h"

#include "lowering/BlockFactory.h"
#include "conversion/BlockTypes.h"
#include "conversion/Cancellation.h"
#include "conversion/DiagramFunction.h"
#include "conversion/ElementModel.h"
#include "writing/MdlText.h"
#include "conversion/SharedText.h"
#include "conversion/TextHash.h"
#include "tree/ForIteratorSystems.h"
#include "tree/SystemContents.h"

#include <algorithm>
#include <array>
#include <set>
#include <tuple>
#include <unordered_set>
#include <utility>

namespace {

// The cases of a case list such as {1,[2,3]}: the commas outside brackets, plus one.
int32_t caseCount(const std::string& conditions) {
    if (conditions.size() <= 2)
        return 0;
    int32_t cases = 1;
    int depth = 0;
    for (char c : conditions) {
        depth += c == '[' ? 1 : c == ']' ? -1 : 0;
        cases += c == ',' && depth == 0;
    }
    return cases;
}

// A data store served by a memory: its base name, the system of the memory and the node letter. The
// texts are views of the model's own, which stay where they are while the root stores are written.
struct ServedStore {
    std::string_view base;
    std::string_view system;
    char node = 0;
    bool operator==(const ServedStore&) const = default;
};

struct ServedStoreHash {
    size_t operator()(const ServedStore& store) const {
        return static_cast<size_t>(textHash(store.base) ^ (textHash(store.system) * 31) ^
                                   static_cast<unsigned char>(store.node));
    }
};

} // namespace

MdlSystemWriter::MdlSystemWriter(Conversion& model, const std::vector<bool>& topLevel, std::ostream& out,
                                 size_t elementLimit)
    : model_(model), topLevel_(topLevel), out_(out), elementLimit_(elementLimit) {}

void MdlSystemWriter::countElement() {
    if (++written_ > elementLimit_)
        throw ModelTooLarge{elementLimit_};
}

char* MdlSystemWriter::startLine(size_t indent, std::string_view key, size_t valueRoom, size_t column) {
    const size_t width = indent + key.size();
    const size_t padding = MdlText::padding(width, column);
    char* at = out_.room(depth_ + width + padding + valueRoom + 1 + MdlText::SLACK);
    at = MdlText::putBlanksInSlack(at, depth_ + indent);
    at = MdlText::putText(at, key);
    return MdlText::putBlanksInSlack(at, padding);
}

void MdlSystemWriter::endLine(char* at) {
    *at++ = '\n';
    out_.advance(at);
}

void MdlSystemWriter::line(size_t indent, std::string_view key, std::string_view value, size_t column) {
    endLine(MdlText::putText(startLine(indent, key, value.size(), column), value));
}

void MdlSystemWriter::quotedLine(size_t indent, std::string_view key, std::string_view value, size_t column) {
    endLine(MdlText::putQuoted(startLine(indent, key, MdlText::quotedRoom(value), column), value));
}

void MdlSystemWriter::numberLine(size_t indent, std::string_view key, int32_t value, size_t column) {
    char* at = startLine(indent, key, MdlText::NUMBER_ROOM + 2, column);
    *at++ = '"';
    at = MdlText::putNumber(at, value);
    *at++ = '"';
    endLine(at);
}

void MdlSystemWriter::bareNumberLine(size_t indent, std::string_view key, int32_t value) {
    endLine(MdlText::putNumber(startLine(indent, key, MdlText::NUMBER_ROOM), value));
}

void MdlSystemWriter::listLine(size_t indent, std::string_view key, std::span<const int32_t> values,
                               size_t column) {
    endLine(MdlText::putList(startLine(indent, key, MdlText::listRoom(values), column), values));
}

void MdlSystemWriter::pointsLine(size_t indent, std::string_view key, std::span<const Point> points,
                                 int32_t firstY) {
    endLine(MdlText::putPoints(startLine(indent, key, MdlText::pointsRoom(points)), points, firstY));
}

void MdlSystemWriter::pointsLine(size_t indent, std::string_view key, std::span<const Point> points) {
    pointsLine(indent, key, points, points.empty() ? 0 : points.front().y);
}

void MdlSystemWriter::plain(size_t indent, std::string_view text) {
    char* at = out_.room(depth_ + indent + text.size() + MdlText::SLACK);
    out_.advance(MdlText::putText(MdlText::putBlanksInSlack(at, depth_ + indent), text));
}

void MdlSystemWriter::putQuoted(std::string_view value) {
    out_.advance(MdlText::putQuoted(out_.room(MdlText::quotedRoom(value)), value));
}

void MdlSystemWriter::putNumber(int32_t value) {
    out_.advance(MdlText::putNumber(out_.room(MdlText::NUMBER_ROOM), value));
}

void MdlSystemWriter::putList(std::span<const int32_t> values) {
    out_.advance(MdlText::putList(out_.room(MdlText::listRoom(values)), values));
}

void MdlSystemWriter::writeSystem() {
    contents_.emplace(model_, topLevel_);
    forIterators_.emplace(model_);
    const std::vector<bool>& topLevel = contents_->topLevel();

    out_ << "  System {\n";
    for (const auto& [key, value] : std::initializer_list<std::pair<const char*, const char*>>{
             {"Name", "\"untitled\""},
             {"Location", "[0, 0, 640, 480]"},
             {"Open", "on"},
             {"ModelBrowserVisibility", "off"},
             {"ModelBrowserWidth", "200"},
             {"ScreenColor", "\"white\""},
             {"PaperOrientation", "\"landscape\""},
             {"PaperPositionMode", "\"auto\""},
             {"PaperType", "\"A4\""},
             {"PaperUnits", "\"centimeters\""},
             {"ZoomFactor", "\"100\""},
             {"ReportName", "\"simulink-default.rpt\""}})
        line(4, key, value);

    for (size_t f = 0; f < model_.system_names.size(); ++f) {
        model_.stopFile.check(model_.console);
        if (topLevel[f])
            writeFileSubSystem(f);
    }
    writeRootDataStores();
    out_ << "  }\n";
    out_.flush();
}

std::string MdlSystemWriter::stemOf(const std::string& file, const std::vector<size_t>& members) {
    // The first of the diagram's elements that names a source names its stem. Only for a diagram whose
    // elements name none are the stems of all diagrams gathered, once.
    for (size_t i : members)
        if (!model_.elements[i].source_file.empty())
            return model_.elements[i].source_file;
    if (!stems_)
        stems_.emplace(model_);
    return stems_->of(file);
}

std::string MdlSystemWriter::rootName(std::string name) {
    // Two diagram files of one name in different sources (two static functions init) must not give two
    // blocks of one name in the root system.
    while (rootNames_.count(name))
        name = model_.makeUniqueName(name + "#2");
    rootNames_.insert(name);
    return name;
}

void MdlSystemWriter::writeFileSubSystem(size_t fileIndex) {
    const std::string& file = model_.system_names[fileIndex];
    const std::vector<size_t>& members = model_.elementsOfSystem(file);

    int32_t inputs = 0;
    int32_t outputs = 0;
    for (size_t i : members) {
        const BlockType type = blockTypeOf(std::as_const(model_.elements[i]).block->block_type);
        inputs += type == BlockType::Inport;
        outputs += type == BlockType::Outport;
    }

    // The block is named after the function: the file name without its source stem and ".svg". The
    // stem comes from the diagram's elements or the other diagrams (a START box names no source).
    std::string name;
    const std::string stem = stemOf(file, members);
    if (!stem.empty()) {
        const size_t drop = stem.size() + 1;
        name = drop < file.size() ? file.substr(drop) : "";
    } else {
        const size_t underscore = file.find('_');
        if (underscore != std::string::npos &&
            model_.system_names.front().find(file.substr(0, underscore)) != std::string::npos)
            name = file.substr(underscore + 1);
        else
            name = file;
    }
    name = name.size() > 4 ? name.substr(0, name.size() - 4) : "";
    if (name.empty())
        name = file.size() > 4 ? file.substr(0, file.size() - 4) : file;
    name = rootName(name);

    const int32_t k = fileBlocks_++;
    const int32_t left = 50 + 120 * (k / 20);
    const int32_t top = 15 + 70 * (k % 20);
    largestBottom_ = std::max(largestBottom_, top + 50);

    const char* tab2 = "\t\t             ";
    out_ << "    Block {\n";
    out_ << "      BlockType" << tab2 << "SubSystem\n";
    out_ << "      Name" << tab2;
    putQuoted(name);
    out_ << "\n      Ports" << tab2;
    putList(std::array{inputs, outputs});
    out_ << "\n      Position" << tab2;
    putList(std::array{left, top, left + 100, top + 50});
    out_ << "\n      Priority\t                     \"";
    putNumber(nextPriority_++);
    out_ << "\"\n";
    out_ << "      TreatAsAtomicUnit\t             on\n";
    out_ << "      System {\n";
    out_ << "        Name\t\t\t     ";
    putQuoted(name);
    out_ << '\n';
    out_ << "        Open\t\t\t     off\n";
    out_ << "        ModelBrowserVisibility\t     off\n";
    out_ << "        ModelBrowserWidth\t     200\n";
    out_ << "        ScreenColor\t\t     \"white\"\n";
    out_ << "        PaperOrientation\t     \"landscape\"\n";
    out_ << "        PaperPositionMode\t     \"auto\"\n";
    out_ << "        PaperType\t\t     \"A4\"\n";
    out_ << "        PaperUnits\t\t     \"centimeters\"\n";
    out_ << "        ZoomFactor\t\t     \"100\"\n";

    open_.push_back(&file);
    contents_->forEachOfFile(fileIndex, [this](size_t i) { writeElement(i); });
    open_.pop_back();
    out_ << "      }\n";
    out_ << "    }\n";
}

void MdlSystemWriter::writeRootDataStores() {
    // Data stores already served, by base name, system and node letter; only whether one is in is asked.
    std::unordered_set<ServedStore, ServedStoreHash> served;
    // The data stores of the 'P' nodes, found in the same walk; the memories appended below are such
    // blocks too, looked at after them.
    std::vector<size_t> candidates;
    for (const Conversion::RootStore& root : model_.rootStores)
        rootValues_.emplace(root.name, root.initialValue);
    const size_t given = model_.elements.size();
    for (size_t i = 0; i < given; ++i) {
        const Element& e = model_.elements[i];
        const BlockType type = blockTypeOf(e.block->block_type);
        if (type == BlockType::DataStoreMemory)
            served.insert({dataStoreBaseView(e.block->data_store_name.view()), e.system.str(), e.block->node_kind});
        if (isDataStoreType(type) && e.block->node_kind == 'P')
            candidates.push_back(i);
    }
    for (size_t k = 0; k < candidates.size() + (model_.elements.size() - given); ++k) {
        const size_t i = k < candidates.size() ? candidates[k] : given + (k - candidates.size());
        if (!isDataStoreType(blockTypeOf(std::as_const(model_.elements[i]).block->block_type)) ||
            std::as_const(model_.elements[i]).block->node_kind != 'P')
            continue;
        Element memory;
        memory.kind = BLOCK;
        memory.block->name = model_.makeUniqueName(model_.elements[i].block->name);
        memory.block->block_type = "DataStoreMemory";
        memory.block->data_store_name = model_.elements[i].block->data_store_name;
        memory.block->node_kind = model_.elements[i].block->node_kind;
        memory.generated = true;
        // Of the block's own name, which stays in the model; the memory is a copy yet to be appended.
        const std::string_view base =
            dataStoreBaseView(std::as_const(model_.elements[i]).block->data_store_name.view());
        if (!served.insert({base, memory.system.str(), memory.block->node_kind}).second)
            continue;
        memory.block->name = rootName(memory.block->name);
        memory.block->value = rootInitialValue(dataStoreBaseName(memory.block->data_store_name));
        writeRootMemory(memory);
    }
    // The root stores no node calls for: variables of the file read only in operands, and the static
    // variables of functions. A name a node's memory took already is not written twice.
    for (const Conversion::RootStore& store : model_.rootStores) {
        Element memory;
        memory.kind = BLOCK;
        memory.block->block_type = "DataStoreMemory";
        memory.block->data_store_name = store.name;
        memory.block->node_kind = 'P';
        memory.generated = true;
        if (!served.insert({store.name, memory.system.str(), memory.block->node_kind}).second)
            continue;
        memory.block->name = rootName(model_.makeUniqueName("DataStore"));
        memory.block->value = store.initialValue;
        writeRootMemory(memory);
    }
}

std::string MdlSystemWriter::rootInitialValue(const std::string& store) const {
    // A node of the file's variables in a function that declares a static of that name reads the static.
    if (const auto root = rootValues_.find(store); root != rootValues_.end())
        return root->second;
    const auto start = model_.rootStartValues.find(store);
    return start != model_.rootStartValues.end() ? start->second : std::string("0");
}

void MdlSystemWriter::writeRootMemory(Element& memory) {
    const int32_t n = rootDataStores_++;
    const int32_t left = 50 + 75 * (n % 20);
    const int32_t top = largestBottom_ + 40 * (n / 20 + 1);
    memory.block->position = {left, top, left + 30, top + 20};
    const Element& written = model_.elements[model_.appendElement(memory)];

    constexpr size_t COLUMN = 34;
    out_ << "    Block {\n";
    line(6, "BlockType", "DataStoreMemory", COLUMN);
    quotedLine(6, "Name", written.block->name, COLUMN);
    line(6, "Ports", "[0, 0]", COLUMN);
    listLine(6, "Position", written.block->position, COLUMN);
    numberLine(6, "Priority", nextPriority_++, COLUMN);
    quotedLine(6, "DataStoreName", written.block->data_store_name, COLUMN);
    line(6, "ReadBeforeWriteMsg", "\"warning\"", COLUMN);
    line(6, "WriteAfterWriteMsg", "\"warning\"", COLUMN);
    line(6, "WriteAfterReadMsg", "\"warning\"", COLUMN);
    quotedLine(6, "InitialValue", written.block->value, COLUMN);
    line(6, "RTWStateStorageClass", "\"Auto\"", COLUMN);
    line(6, "VectorParams1D", "on", COLUMN);
    line(6, "ShowAdditionalParam", "off", COLUMN);
    out_ << "    }\n";
}

void MdlSystemWriter::writePortShell(const BlockPart& block) {
    // Only the port blocks, so that the lines at the subsystem still find their ports.
    depth_ += 4;
    for (const auto& [type, name, count, left] : {std::tuple{"Inport", "In", block.ports[IN_PORTS], 50},
                                                  {"Outport", "Out", block.ports[OUT_PORTS], 200}})
        for (int32_t p = 0; p < count; ++p) {
            plain(8, "Block {\n");
            line(10, "BlockType", type);
            quotedLine(10, "Name", name + std::to_string(p + 1));
            listLine(10, "Position", std::array{left, 15 + 40 * p, left + 30, 35 + 40 * p});
            numberLine(10, "Port", p + 1);
            plain(8, "}\n");
        }
    depth_ -= 4;
}

void MdlSystemWriter::writeNestedSystem(const std::string& name, size_t indent) {
    plain(indent, "System {\n");
    quotedLine(indent + 2, "Name", name);
    line(indent + 2, "Open", "off");
    line(indent + 2, "ModelBrowserVisibility", "off");
    line(indent + 2, "ModelBrowserWidth", "200");
    line(indent + 2, "ScreenColor", "\"white\"");
    line(indent + 2, "PaperOrientation", "\"landscape\"");
    line(indent + 2, "PaperPositionMode", "\"auto\"");
    line(indent + 2, "PaperType", "\"A4\"");
    line(indent + 2, "PaperUnits", "\"centimeters\"");
    line(indent + 2, "ZoomFactor", "\"100\"");
}

void MdlSystemWriter::writeBlock(size_t index) {
    countElement();
    const BlockPart& b = *std::as_const(model_.elements[index]).block;
    const BlockTypeRow& row = blockTypeRow(b.block_type);
    plain(8, "Block {\n");
    line(10, "BlockType", b.block_type);
    quotedLine(10, "Name", b.name);
    if (row.ports == PortsLine::All)
        listLine(10, "Ports", std::span(b.ports).first(8));
    else if (row.ports == PortsLine::InOut)
        listLine(10, "Ports", std::span(b.ports).first(2));
    if (row.sampleTime) {
        plain(10, row.sampleTimeKey);
        out_ << "                 \"-1\"\n";
    }
    listLine(10, "Position", b.position);
    if (b.priority != -1)
        numberLine(10, "Priority", b.priority);
    writeParameters(row.type, b);
    plain(8, "}\n");
}

void MdlSystemWriter::writeSubSystemContents(const BlockPart& b) {
    writeNestedSystem(b.name, 10);
    const std::string& key = SystemContents::keyOf(b);
    if (std::any_of(open_.begin(), open_.end(), [&](const std::string* open) { return *open == key; })) {
        // A call met inside itself, which the check for recursive calls warned of before the model was
        // written: the model holds no recursion, so its subsystem holds the ports alone.
        writePortShell(b);
    } else {
        open_.push_back(&key);
        depth_ += 4;
        // One list for each depth of nesting, kept for the next subsystem at that depth.
        if (childLists_.size() < open_.size())
            childLists_.resize(open_.size());
        std::vector<size_t>& children = childLists_[open_.size() - 1];
        contents_->gatherChildren(b, children);
        for (size_t c : children)
            writeElement(c);
        depth_ -= 4;
        open_.pop_back();
    }
    plain(10, "}\n");
}

void MdlSystemWriter::writeElement(size_t index) {
    const auto kind = model_.elements[index].kind;
    if (kind == BLOCK)
        writeBlock(index);
    else if (kind == LINE)
        writeLine(index);
    else if (kind == ANNOTATION)
        writeAnnotation(index);
}

void MdlSystemWriter::writeParameters(BlockType type, const BlockPart& b) {
    switch (type) {
    case BlockType::Inport:
    case BlockType::Outport:
        numberLine(10, "Port", b.port);
        break;
    case BlockType::DataStoreRead:
    case BlockType::DataStoreWrite:
        quotedLine(10, "DataStoreName", b.data_store_name);
        break;
    case BlockType::DataStoreMemory:
        quotedLine(10, "DataStoreName", b.data_store_name);
        line(10, "ReadBeforeWriteMsg", "\"warning\"");
        line(10, "WriteAfterWriteMsg", "\"warning\"");
        line(10, "WriteAfterReadMsg", "\"warning\"");
        if (b.value.empty())
            line(10, "InitialValue", "\"0\"");
        else
            quotedLine(10, "InitialValue", b.value);
        line(10, "RTWStateStorageClass", "\"Auto\"");
        line(10, "VectorParams1D", "on");
        line(10, "ShowAdditionalParam", "off");
        break;
    case BlockType::Memory:
        line(10, "InheritSampleTime", "on");
        break;
    case BlockType::Sum:
    case BlockType::Product:
    case BlockType::Merge:
        quotedLine(10, "Inputs", b.inputs);
        // A product of integers computes in their type and wraps there, as C's unsigned arithmetic does.
        if (!b.typeTexts->out_data_type.empty()) {
            quotedLine(10, "OutDataTypeStr", b.typeTexts->out_data_type);
            line(10, "SaturateOnIntegerOverflow", "off");
        }
        // A product whose inputs are integers (two shorts promoted to int, two sums of them) computes in
        // their type and rounds a quotient as the block says, which is "Floor" unless it says otherwise:
        // C rounds toward zero. A product of doubles or floats rounds no quotient.
        if (blockTypeOf(b.block_type) == BlockType::Product && b.inputs.str().find('/') != std::string::npos)
            line(10, "RndMeth", "\"Zero\"");
        break;
    case BlockType::Constant:
        quotedLine(10, "Value", b.value);
        if (!b.typeTexts->out_data_type.empty())
            quotedLine(10, "OutDataTypeStr", b.typeTexts->out_data_type);
        break;
    case BlockType::Gain:
        quotedLine(10, "Gain", b.typeTexts->gain);
        break;
    case BlockType::If:
        numberLine(10, "NumInputs", b.num_inputs);
        if (b.num_inputs >= 1)
            line(10, "IfExpression", "\"u1\"");
        if (b.num_inputs >= 2) {
            std::string conditions;
            for (int32_t u = 2; u <= b.num_inputs; ++u)
                conditions += (u > 2 ? ",u" : "u") + std::to_string(u);
            quotedLine(10, "ElseIfExpressions", conditions);
        }
        // A chain without a final else has no else output.
        if (b.ports[OUT_PORTS] == b.num_inputs)
            line(10, "ShowElse", "off");
        break;
    case BlockType::SwitchCase:
        quotedLine(10, "CaseConditions", b.typeTexts->case_conditions);
        // A switch without a default body has no default output.
        if (b.ports[OUT_PORTS] == caseCount(b.typeTexts->case_conditions))
            line(10, "CaseShowDefault", "off");
        break;
    case BlockType::Switch:
        // The second input is a C condition: any value but 0 passes the first input.
        line(10, "Criteria", "\"u2 ~= 0\"");
        break;
    case BlockType::SubSystem:
        line(10, "TreatAsAtomicUnit", "on");
        writeSubSystemContents(b);
        break;
    case BlockType::ActionPort:
        quotedLine(10, "ActionType", b.typeTexts->action_type);
        break;
    case BlockType::ForIterator:
        line(10, "IterationSource", "\"external\"");
        line(10, "ExternalIncrement", "on");
        line(10, "IndexMode", b.index_mode == 0 ? "\"Zero-based\"" : "\"One-based\"");
        break;
    case BlockType::WhileIterator:
        line(10, "MaxIters", "\"-1\"");
        if (b.ports[IN_PORTS] == 1)
            line(10, "WhileBlockType", "\"do-while\"", 31);
        break;
    case BlockType::DataTypeConversion:
        // As C converts: toward zero, wrapping what the type does not hold. The type is written in both
        // forms, the mode this file's version reads and the string later versions read.
        line(10, "RndMeth", "\"Zero\"");
        line(10, "SaturateOnIntegerOverflow", "off");
        if (!b.typeTexts->out_data_type.empty()) {
            quotedLine(10, "OutDataTypeMode", b.typeTexts->out_data_type);
            quotedLine(10, "OutDataTypeStr", b.typeTexts->out_data_type);
        }
        break;
    case BlockType::Logic:
        quotedLine(10, "Operator", b.typeTexts->operator_name);
        line(10, "AllPortsSameDT", "off");
        line(10, "OutDataTypeMode", "\"Boolean\"");
        break;
    case BlockType::Reference:
        // The library's Bitwise Operator computes on the stored integers of its inputs, which share one
        // integer type (the converter converts them to C's), and gives that type: C's & | ^ ~ exactly.
        line(10, "SourceBlock", "\"simulink/Logic and Bit\\nOperations/Bitwise\\nOperator\"");
        line(10, "SourceType", "\"Bitwise Operator\"");
        quotedLine(10, "logicop", b.typeTexts->operator_name);
        line(10, "UseBitMask", "off");
        numberLine(10, "NumInputPorts", b.typeTexts->operator_name.str() == "NOT" ? 1 : 2);
        line(10, "BitMask", "\"0\"");
        line(10, "BitMaskRealWorld", "\"Stored Integer\"");
        break;
    case BlockType::Math:
    case BlockType::Rounding:
        // rem truncates toward zero, as C's %; pow and floor compute a shift.
        quotedLine(10, "Operator", b.typeTexts->operator_name);
        break;
    case BlockType::RelationalOperator:
        quotedLine(10, "Operator", b.typeTexts->operator_name);
        line(10, "InputSameDT", "off");
        line(10, "LogicOutDataTypeMode", "\"Boolean\"");
        break;
    case BlockType::Selector:
        line(10, "InputType", "\"Vector\"");
        line(10, "IndexMode", "\"Zero-based\"");
        line(10, "ElementSrc", "\"External\"");
        line(10, "Elements", "\"[1 3]\"");
        line(10, "RowSrc", "\"Internal\"");
        line(10, "Rows", "\"1\"");
        line(10, "ColumnSrc", "\"Internal\"");
        line(10, "Columns", "\"1\"");
        numberLine(10, "InputPortWidth", b.input_port_width);
        line(10, "IndexIsStartValue", "off");
        break;
    case BlockType::Assignment:
        line(10, "InputType", "\"Vector\"");
        line(10, "IndexMode", "\"Zero-based\"");
        line(10, "IndexIsStartValue", "off");
        line(10, "ElementSrc", "\"External\"");
        line(10, "Elements", "\"1\"");
        line(10, "RowSrc", "\"Internal\"");
        line(10, "Rows", "\"1\"");
        line(10, "ColumnSrc", "\"Internal\"");
        line(10, "Columns", "\"1\"");
        line(10, "OutputInitialize", "\"Initialize using input (U1)\"");
        line(10, "OutputDimensions", "\"[1 1]\"");

        break;
    default:
        break;
    }
}

void MdlSystemWriter::dstPortLine(size_t indent, const Element& l, const std::string& dstBlock,
                                  int32_t port) {
    if (port == IFACTION_PORT) {
        line(indent, "DstPort", "ifaction");
        return;
    }
    if (!forIterators_->empty())
        for (size_t i : model_.elementsNamed(dstBlock))
            if (model_.elements[i].system == l.system) {
                const BlockPart& destination = *std::as_const(model_.elements[i]).block;
                if (forIterators_->holdsIterator(destination))
                    port += destination.ports[IN_PORTS] - 3;
                break;
            }
    bareNumberLine(indent, "DstPort", port);
}

void MdlSystemWriter::writeLine(size_t index) {
    // A line can be written more than once (a callee's diagram inside each call): the first points' y
    // changed below are kept apart, the line stays as it is.
    const Element& l = model_.elements[index];
    if (l.line->src_block.empty())
        return;
    countElement();

    // A branch or line whose destination no block was found for would name no block: leave it out.
    branches_.clear();
    for (const BranchEntry& b : l.line->branch)
        if (!b.dst_block.empty())
            branches_.push_back(&b);
    if (branches_.size() < l.line->branch.size() || (l.line->branch.empty() && l.line->dst_block.empty()))
        model_.console.warnAbout(
            model_.diagramOf(l.system), functionOfDiagram(model_.diagramOf(l.system), l.source_file),
            "a connection from \"" + l.line->src_block + "\" ends at no block and is left out");
    if (!l.line->branch.empty() && branches_.empty())
        return;
    if (l.line->branch.empty() && l.line->dst_block.empty())
        return;

    // The first points' y become running sums outward from the pivot branch.
    const size_t n = branches_.size();
    std::vector<int32_t>& y = firstY_;
    y.resize(n);
    for (size_t j = 0; j < n; ++j)
        y[j] = branches_[j]->points.empty() ? 0 : branches_[j]->points.front().y;
    size_t pivot = 0;
    for (size_t j = 1; j < n; ++j)
        if (y[j - 1] < 0 && y[j] > 0) {
            pivot = j;
            break;
        }
    for (size_t j = pivot + 1; j < n; ++j)
        y[j] += y[j - 1];
    for (size_t j = pivot >= 2 ? pivot - 1 : 0; j-- > 0;)
        y[j] += y[j + 1];

    plain(8, "Line {\n");
    quotedLine(10, "SrcBlock", l.line->src_block);
    bareNumberLine(10, "SrcPort", l.line->src_port);
    pointsLine(10, "Points", l.line->points);
    if (branches_.empty()) {
        quotedLine(10, "DstBlock", l.line->dst_block);
        dstPortLine(10, l, l.line->dst_block, l.line->dst_port);
    } else if (l.generated) {
        for (size_t j = 0; j < n; ++j) {
            const BranchEntry& b = *branches_[j];
            plain(10, "Branch {\n");
            if (!b.points.empty())
                pointsLine(12, "Points", b.points, y[j]);
            quotedLine(12, "DstBlock", b.dst_block);
            dstPortLine(12, l, b.dst_block, b.dst_port);
            plain(10, "}\n");
        }
    } else {
        writeBranch(l, 0, 10);
    }
    plain(8, "}\n");
}

void MdlSystemWriter::writeBranch(const Element& l, size_t k, size_t depth) {
    const size_t n = branches_.size();
    if (k >= n)
        return;
    const std::vector<int32_t>& y = firstY_;
    auto ends = [&](const BranchEntry& b, size_t keys) {
        quotedLine(keys, "DstBlock", b.dst_block);
        dstPortLine(keys, l, b.dst_block, b.dst_port);
    };
    auto points = [&](size_t j) -> const std::vector<Point>& { return branches_[j]->points; };
    auto firstX = [&](size_t j) { return points(j).empty() ? 0 : points(j)[0].x; };
    auto firstY = [&](size_t j) { return points(j).empty() ? 0 : y[j]; };
    auto secondX = [&](size_t j) { return points(j).size() < 2 ? 0 : points(j)[1].x; };
    auto open = [&](size_t at) { plain(at, "Branch {\n"); };
    auto close = [&](size_t at) { plain(at, "}\n"); };
    auto pointPair = [&](size_t keys, Point first, Point second) {
        const Point pair[] = {first, second};
        pointsLine(keys, "Points", pair);
    };

    if (n == 1) {
        if (!points(0).empty())
            pointsLine(depth, "Points", points(0), y[0]);
        ends(*branches_[0], depth);
        return;
    }
    if (k == 0) {
        open(depth);
        if (!points(0).empty())
            pointsLine(depth + 2, "Points", points(0), y[0]);
        ends(*branches_[0], depth + 2);
        close(depth);
        writeBranch(l, 1, depth);
        return;
    }
    open(depth);
    if (k < n - 1) {
        const int32_t step = k == 1 ? firstY(1) : firstY(k) - firstY(k - 1);
        pointPair(depth + 2, {firstX(k), step}, {0, 0});
        open(depth + 2);
        if (!points(k).empty())
            pointPair(depth + 4, {0, 0}, {secondX(k), 0});
        ends(*branches_[k], depth + 4);
        close(depth + 2);
        writeBranch(l, k + 1, depth + 2);
    } else {
        if (!points(k).empty())
            pointPair(depth + 2, {0, firstY(k) - firstY(k - 1)}, {secondX(k), 0});
        ends(*branches_[k], depth + 2);
    }
    close(depth);
}

void MdlSystemWriter::writeAnnotation(size_t index) {
    countElement();
    const AnnotationPart& a = *std::as_const(model_.elements[index]).annotation;
    plain(8, "Annotation {\n");
    quotedLine(10, "Name", decodeEntities(a.text), 32);
    listLine(10, "Position", std::array{a.x, a.y});
    plain(10, "UseDisplayTextAsClickCallback        off\n");
    line(4, "FontName", "\"MS UI Gothic\"");
    line(4, "FontSize", "14");
    plain(10, "FontWeight                       bold\n");
    plain(10, "BackgroundColor                   cyan\n");
    plain(8, "}\n");
}
