// Writes the root System of the model file: one SubSystem per top-level diagram file with its blocks,
// lines and annotations, nested subsystems with their children, and the root data stores.
#pragma once

#include "conversion/BlockTypes.h"
#include "conversion/DiagramStems.h"

#include "conversion/Element.h"
#include "writing/MdlOutput.h"
#include "tree/ForIteratorSystems.h"
#include "tree/SystemContents.h"
#include "writing/MdlText.h"

#include <cstddef>
#include <deque>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class Conversion;

// Thrown when the model would hold more elements than the writer's limit allows.
struct ModelTooLarge {
    size_t limit;
};

class MdlSystemWriter {
public:
    // Every call subsystem holds a copy of its callee, so functions that call one another many times over
    // expand without bound; past `elementLimit` written elements the writer gives up.
    // `topLevel` is the model's topLevelSystems().
    MdlSystemWriter(Conversion& model, const std::vector<bool>& topLevel, std::ostream& out,
                    size_t elementLimit = DEFAULT_ELEMENT_LIMIT);
    static constexpr size_t DEFAULT_ELEMENT_LIMIT = 1000000;

    // Throws Cancelled when the stop file appears before a diagram file's subsystem.
    void writeSystem();

private:
    void writeBlock(size_t index);
    void writeLine(size_t index);
    // The branches from the k-th on of the line whose branches_ and firstY_ are at hand.
    void writeBranch(const Element& line, size_t k, size_t depth);
    void writeAnnotation(size_t index);
    void writeFileSubSystem(size_t fileIndex);
    void writeRootDataStores();
    // Places the memory after the root stores written before it, appends it and writes it.
    void writeRootMemory(Element& memory);
    // The initial value of a root store: a static variable's, else C's of the variable of the file (as the
    // gathering of the root stores found them), else 0.
    std::string rootInitialValue(const std::string& store) const;
    void writeNestedSystem(const std::string& name, size_t indent);
    void writePortShell(const BlockPart& block);
    // The parameters of the block's type, after its common lines.
    void writeParameters(BlockType type, const BlockPart& b);
    // The nested System of a SubSystem block with its children.
    void writeSubSystemContents(const BlockPart& b);
    // A block, line or annotation of the system being written.
    void writeElement(size_t index);
    void dstPortLine(size_t indent, const Element& line, const std::string& dstBlock, int32_t port);
    // The source stem of a diagram file, as DiagramStems tells it.
    std::string stemOf(const std::string& file, const std::vector<size_t>& members);
    std::string rootName(std::string name);
    // One parameter line, its key `indent` blanks further in than the depth of nesting, its value at
    // `column` from there.
    void line(size_t indent, std::string_view key, std::string_view value,
              size_t column = MdlText::VALUE_COLUMN);
    // The line's value quoted, a number in double quotes, a bare number, a list of numbers, a list of
    // points (its first point's y given apart, or not).
    void quotedLine(size_t indent, std::string_view key, std::string_view value,
                    size_t column = MdlText::VALUE_COLUMN);
    void numberLine(size_t indent, std::string_view key, int32_t value,
                    size_t column = MdlText::VALUE_COLUMN);
    void bareNumberLine(size_t indent, std::string_view key, int32_t value);
    void listLine(size_t indent, std::string_view key, std::span<const int32_t> values,
                  size_t column = MdlText::VALUE_COLUMN);
    void pointsLine(size_t indent, std::string_view key, std::span<const Point> points, int32_t firstY);
    void pointsLine(size_t indent, std::string_view key, std::span<const Point> points);
    // The line up to its value, with room for `valueRoom` characters of value and the line's end; the
    // value goes from the returned place, and endLine() is given where it ends.
    char* startLine(size_t indent, std::string_view key, size_t valueRoom,
                    size_t column = MdlText::VALUE_COLUMN);
    void endLine(char* at);
    // A text of its own `indent` blanks further in than the depth of nesting.
    void plain(size_t indent, std::string_view text);
    // A piece of a line in the middle of others.
    void putQuoted(std::string_view value);
    void putNumber(int32_t value);
    void putList(std::span<const int32_t> values);

    void countElement();

    Conversion& model_; // not owned
    const std::vector<bool>& topLevel_; // the caller's, for as long as the writer lives
    // The initial values of the root stores no node calls for, by name.
    std::unordered_map<std::string, std::string> rootValues_;
    MdlOutput out_;
    // The stems of all diagrams, gathered when a diagram's own elements name none.
    std::optional<DiagramStems> stems_;
    size_t elementLimit_;
    size_t written_ = 0;
    // Blanks before every line of the system being written, four more for each subsystem it is in.
    size_t depth_ = 0;
    int32_t fileBlocks_ = 0;
    int32_t nextPriority_ = 0;
    int32_t largestBottom_ = 0;
    int32_t rootDataStores_ = 0;
    // What each system holds, taken when the systems are written.
    std::optional<SystemContents> contents_;
    // The subsystems whose inputs a for iterator numbers, taken with the contents.
    std::optional<ForIteratorSystems> forIterators_;
    // Systems whose children are being written: a system met again (a recursive call) is written empty.
    std::vector<const std::string*> open_;
    std::unordered_set<std::string> rootNames_;
    // The children of the subsystems being written, one list per depth; a deque, so that a list stays in
    // place while deeper ones are added.
    std::deque<std::vector<size_t>> childLists_;
    // The branches of the line being written that end at a block, and their first points' y.
    std::vector<const BranchEntry*> branches_;
    std::vector<int32_t> firstY_;
};
