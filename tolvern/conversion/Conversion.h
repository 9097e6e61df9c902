// One run of the converter: every element read and built, the names of the listed diagram files, the
// records of the diagram group being read, and the look-ups every builder, the fix-up pass and the writer
// share. The reader's actions, the builders and the writer all work on the conversion they are handed.
#pragma once

#include "conversion/Cancellation.h"
#include "conversion/Console.h"
#include "conversion/Element.h"
#include "conversion/ElementList.h"
#include "conversion/MadeSystems.h"
#include "conversion/NameTable.h"
#include "conversion/NumberTable.h"
#include "conversion/SharedText.h"
#include "conversion/TagRecord.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

class Conversion {
public:
    // Every block, line and annotation of every system, in creation order, with one END_OF_FILE record
    // after the elements of each diagram file. Append through appendElement and reorder through
    // swapElements only: the look-ups below keep indexes over it. Appending never moves a record, but
    // reordering does: hold indices where the order may change.
    ElementList elements;
    // Base names of the listed diagram files in list order; they are the names of the model's systems.
    std::vector<SharedText> system_names;
    int32_t svg_file_total = 0;
    // 1-based number of the diagram file being read.
    int32_t svg_file_no = 0;

    // The records of the current group; it grows with the group, so no group is too large.
    std::vector<TagRecord> tag_records;
    // Index of the record being filled.
    size_t svg_tag_cnt = 0;
    // Source file named by the node id parsed last (empty after a link id).
    SharedText current_source_file;
    // Nesting depth of the groups being read. A link drawn as a branch holds an inner group; only the
    // outermost group starts afresh.
    int groupDepth = 0;

    // A return that stands in the body of a statement (a loop, a branch, a case), as the rewrites of the
    // returns hand it on: the statement tree takes in every return as it is read.
    struct ReturnInBody {
        std::string diagram;
        std::string sourceFile;
        int32_t line = 0;
        // A `return;` of a void function: it ends the function and hands out no value.
        bool isVoid = false;
    };
    // The Outports that stand for a `return;` by block name, copies included. They only mark where the
    // function ends; none is written into the model.
    std::unordered_set<std::string> voidReturns;
    // Takes the void returns out of the model: what follows each was placed under its guard already.
    void dropVoidReturns();
    // The stores the converter makes to carry a function's result past its returns, by store name, with the
    // diagram of the function: such a store holds the result's type, whatever a variable of that name holds.
    std::unordered_map<std::string, std::string> resultStores;
    // A node that a warning may be about once the links are known: a block or callee name, where it was
    // drawn and its line.
    struct NotedNode {
        std::string name;
        std::string system;
        std::string sourceFile;
        int32_t line = 0;
    };
    // The shift nodes read, by block name: a count that is no constant C defines is reported once the
    // links are known.
    std::vector<NotedNode> shiftNodes;
    // The increments and decrements built as statements of their own, by variable name: one of a pointer
    // is reported once the declarations of every diagram are known.
    std::vector<NotedNode> incrementNodes;
    // The elements of arrays taken, by the variable's name: one taken through a pointer is reported once the
    // declarations of every diagram are known.
    std::vector<NotedNode> elementNodes;
    // The systems the converter makes of its own, told where each is made, and the system it is made in.
    MadeSystems madeSystems;
    // The Logic blocks of && and || and the Switch blocks of ?:, by name, whose conditional inputs (the
    // right one, the values) are built to run only where C computes them once the links and every
    // function's writes are known, where they call a function that changes variables, divide by what
    // may be 0 or index an array by what may lie outside it (`mayFault`), or write a variable (`writes`;
    // also where C's order puts a write on one side before a read on the other, which only the If then
    // orders): as their texts tell (`fromText`), or, for a node drawn of its own, as the blocks feeding
    // them show.
    struct ConditionalBlock {
        NotedNode node;
        bool fromText = false;
        std::vector<std::string> callees;
        bool mayFault = false;
        bool writes = false;
    };
    std::vector<ConditionalBlock> conditionalBlocks;
    // The action subsystems made for conditional inputs so far, which number their keys.
    int32_t conditionalSystems = 0;
    // The variables every diagram declares, in the order of their declare comments, with the node that
    // receives a static variable's initialiser (kind 0 when none was drawn).
    struct Declaration {
        std::string diagram;
        std::string name;
        bool isStatic = false;
        // A box the initialiser's value is written to: the variable's own (element -1), or one of its
        // elements' for a list in braces given to an array.
        struct InitialWrite {
            char kind = 0;
            int32_t number = 0;
            int32_t element = -1;
        };
        // The boxes read since the declare comment that may write the initialiser; they do once the
        // comment that closes the initialiser names the variable (`initialised`).
        std::vector<InitialWrite> initialWrites;
        bool initialised = false;
        // The type as the analyser writes it: "void" for a pointer or an array.
        std::string type;
        // An array's dimensions as its declare comment gives them ("[3]", "[2][3]"); empty for no array and
        // in a diagram from before the comment gave them.
        std::string dimensions;
        // The array's value with every element 0 ("zeros(1,3)"), which it starts at without an initialiser;
        // empty for no array or one of a shape the model does not hold element by element.
        std::string zeroValue;
        // The model data type of the variable, an array's of its elements ("uint8"), once the pass that
        // keeps C's integer arithmetic has found it; empty when the diagrams and the analyser tell none.
        std::string dataType;
    };
    std::vector<Declaration> declarations;
    // Whether the groups read since the last declaration may still draw its initialiser: until the comment
    // that closes it, or any other comment.
    bool initialiserMayFollow = false;
    // The initial value in the model of each variable of the source files, by name, as the analyser
    // hands the file's declarations over; none when C's value cannot be known. A name no file lists
    // starts at 0.
    std::unordered_map<std::string, std::optional<std::string>> fileScopeValues;
    // What such a variable starts at when its value is unknown: 0 of its shape ("zeros(1,3)" for a table).
    std::unordered_map<std::string, std::string> fileScopeZeroValues;
    // The C types the analyser hands over with them, resolved to arithmetic types ("int", "unsigned
    // char"; empty or absent when unknown): of each variable of the file (of its elements for a table), of
    // each function's result ("void" for none) and of each typedef name of the files.
    std::unordered_map<std::string, std::string> fileScopeTypes;
    std::unordered_map<std::string, std::string> resultTypes;
    std::unordered_map<std::string, std::string> typedefTypes;
    // The arithmetic types of the variables of functions that the diagrams declare "void" (a typedef
    // name's, say), by "<function>\n<variable>".
    std::unordered_map<std::string, std::string> localTypes;
    // The data stores the model's root holds for C's state besides the variables of the file named by
    // the diagrams' nodes: the variables of the file that only an operand reads (no node names them), and
    // one store for each static variable of a function, which every call of the function shares.
    struct RootStore {
        std::string name;
        std::string initialValue;
    };
    std::vector<RootStore> rootStores;
    // What the root memory of each variable of the file named by a node starts at, by name, as the gathering
    // of the root stores found it for the writer; a name not here starts at 0.
    std::unordered_map<std::string, std::string> rootStartValues;
    // The operand subsystems made so far, which number their keys.
    int32_t operandSystems = 0;
    // The warnings about writes of condition operands given so far: a loop's condition is built twice.
    std::set<std::string> toldConditionWrites;
    // The diagram that holds `system`: the system itself unless the converter made it.
    std::string diagramOf(const std::string& system) const { return madeSystems.diagramOf(system); }

    // Where the run's progress words, messages and warnings go.
    Console console;
    // The file whose appearance cancels the run; none unless the run names one.
    StopFile stopFile;

    // The system of the diagram file being read (entry svg_file_no - 1 of system_names), empty outside a
    // file.
    const SharedText& currentSystem() const;

    // Tells the user, on the error stream, what of the diagram being read the model does not keep.
    void warnNotKept(const std::string& what);

    // Appends the record and returns its index.
    size_t appendElement(Element element);
    void swapElements(size_t first, size_t second);
    // Puts the element into another system, its look-ups with it.
    void moveToSystem(size_t index, const SharedText& system);
    // Takes the element out of the model: it goes to a system no diagram, subsystem or key names, so nothing
    // of it is written, while its name stays taken.
    void setAside(size_t index);
    static bool isSetAside(const std::string& system);

    // Indices, in element order, of the blocks of `system` that stand for the diagram node `kind` `number`.
    // Once the look-ups by node and link were let go, the list holds until the next such question.
    const std::vector<size_t>& blocksOfNode(const std::string& system, char kind, int32_t number);
    // Indices, in element order, of the lines of `system` made from the link numbered `linkNo`; as long as
    // blocksOfNode's.
    const std::vector<size_t>& linesOfLink(const std::string& system, int32_t linkNo);
    // Lets go of the look-ups by node and by link, which the builders ask for every line they read: a
    // model holds an entry in them for nearly every element. Asked afterwards, which the passes after
    // reading do a few times, the answer is sought among the elements of the system.
    void forgetNodesAndLinks();
    // Indices, in element order, of the elements whose block name is `name`.
    const std::vector<size_t>& elementsNamed(const std::string& name);
    // Indices, in element order, of the blocks, lines and annotations of `system` (no END_OF_FILE record).
    const std::vector<size_t>& elementsOfSystem(const std::string& system);

    // Makes room in the look-ups for the elements of `count` diagram files, so that they do not grow
    // step by step: a large look-up that grows moves every entry again.
    void expectDiagrams(size_t count);

    // Makes a block name differ from the names of the elements, walking them once in order: each element
    // that bears the name at hand turns it into the next one ("X" -> "X#2", "X#2" -> "X#3").
    // The name stays where the conversion keeps it as long as the conversion lives.
    const std::string& makeUniqueName(std::string_view name);

    // For every entry of system_names: whether the diagram file is a system at the top of the model. A
    // file is a body or a callee only when a SubSystem of another system files its children under the
    // file's name; files that only such a cycle of subsystems names are put at the top too, so that no
    // diagram is lost.
    std::vector<bool> topLevelSystems() const;
    bool isTopLevelSystem(const std::string& fileName) const;

    // Record `index` of the current group, made when it does not exist yet. Asked for every attribute read,
    // so the common case is inline.
    TagRecord& tagRecord(size_t index) {
        if (index >= tag_records.size())
            tag_records.resize(index + 1);
        if (index >= tagRecordsUsed_)
            tagRecordsUsed_ = index + 1;
        return tag_records[index];
    }
    // Empties every record for a new outermost group, so that nothing of an earlier group is taken for
    // part of it.
    void clearTagRecords();

private:
    // Look-ups over `elements` that the builders would otherwise answer by walking the whole list. Each
    // maps a key to the indices of its elements in ascending order, so an ordered walk can be replaced by a
    // search. The elements appended since the last look-up are indexed at the next one.
    // The node and link keys hold the number of the element's system in systemIds, its kind and its number,
    // so that a look-up hashes one integer instead of building and hashing a text.
    // A name's entry holds its elements and where unique-name walks went from it and through it.
    struct NameEntry;
    using Named = std::pair<const std::string, NameEntry>;
    struct NameEntry {
        NameEntry() = default;
        // A copy leaves the walks behind: they point at the entries they came from. Losing them only costs
        // a longer next walk.
        // The successor is left behind too, as it points into the other table.
        NameEntry(const NameEntry& other) : elements(other.elements) {}
        NameEntry& operator=(const NameEntry& other) {
            elements = other.elements;
            walkEpoch = 0;
            successor = nullptr;
            return *this;
        }

        std::vector<size_t> elements;
        // Where the walk of this name stopped: the name it had turned into and the position after its last
        // match. Appending never puts a match before that position, so the next walk goes on from there.
        Named* walkEnd = nullptr;
        // The walk that went through this name last, and the position it stood at then: a later walk that
        // reaches this name at the same position goes the same way and can go on where that walk stopped.
        Named* passedBy = nullptr;
        // The entry of the name a walk turns this one into ("X" -> "X#2"), made at the first walk that
        // steps on from here: later walks step on without making the text and looking it up again.
        Named* successor = nullptr;
        // Positions and epochs in 32 bits, flags beside them: a model holds an entry for nearly every block,
        // and a list of elements could not be indexed past 2^32 records anyway.
        uint32_t walkFrom = 0;
        uint32_t passedFrom = 0;
        // The walk data holds while walkEpoch is its family's.
        uint32_t walkEpoch = 0;
        bool walked = false;
        bool passed = false;
    };

    struct ElementIndex {
        NameTable<NameEntry> byName;
        NumberTable<std::vector<size_t>> byNode;
        NumberTable<std::vector<size_t>> byLink;
        // A deque, so that numbering a new system leaves the lists of the others where they are.
        std::deque<std::vector<size_t>> bySystem;
        NameTable<uint32_t> systemIds;
        size_t indexed = 0;
        // Whether byNode and byLink were let go: the elements are not indexed in them any more.
        bool nodesAndLinksForgotten = false;
        // The answer of the last look-up by node or link made without them.
        std::vector<size_t> found;
    };

    // Visits every list that holds `position`; the list of its name only `withName`.
    template <class Visit> void forEachList(size_t position, Visit visit, bool withName = true);
    template <class Visit> void forEachNodeOrLinkList(const Element& e, uint32_t system, Visit visit);
    // The elements of the system numbered `system` that pass `test`, in element order.
    template <class Test> const std::vector<size_t>& systemMembers(uint32_t system, Test test);
    void catchUp();
    // The number of `system`, made when it has none yet.
    uint32_t systemId(const SharedText& system);
    // The number of `system` when any element of it was indexed.
    std::optional<uint32_t> knownSystemId(const std::string& system);
    const std::vector<size_t>& lookup(const NumberTable<std::vector<size_t>>& table, uint64_t key);

    // The entry of `name`'s walk data as of its family's epoch `epoch`.
    NameEntry& walkData(Named& name, uint32_t epoch);
    // The epoch of the walks of the names that share `name`'s text before its first '#': a walk only ever
    // goes through names of one such family, so a reordering forgets the walks of the families it
    // reorders and no others.
    uint32_t familyEpoch(std::string_view name) const;
    // Forgets every walk of `name`'s family.
    void forgetWalks(const std::string& name);
    Named& named(std::string_view name);
    // The entry of the name a walk turns `name` into.
    Named& successorOf(Named& name);

    // The entries indexed last, which the next element mostly goes to again: the name just made unique, the
    // empty name of every line, the node of the block before. They point into index_, so a copy of the
    // conversion starts without them.
    struct RecentEntries {
        RecentEntries() = default;
        RecentEntries(const RecentEntries&) {}
        RecentEntries& operator=(const RecentEntries&) {
            name = noName = nullptr;
            node = nullptr;
            origins.fill(nullptr);
            system = nullptr;
            return *this;
        }

        // The names made unique lately, in a slot chosen by the top bits of their hash: they are mostly a
        // few texts (a constant's, a store's, a sum's), whose entries are then found without a look-up in a
        // table that holds an entry for nearly every block.
        static constexpr unsigned ORIGIN_BITS = 4;
        static constexpr unsigned ORIGIN_SHIFT = 64 - ORIGIN_BITS;
        std::array<Named*, size_t{1} << ORIGIN_BITS> origins{};
        Named* name = nullptr;
        Named* noName = nullptr;
        uint64_t nodeKey = 0;
        std::vector<size_t>* node = nullptr;
        // The entry of systemIds that knownSystemId found last: the passes ask about one system many times
        // in a row (each input of its blocks, say).
        const NameTable<uint32_t>::Entry* system = nullptr;
    };

    NameEntry& nameEntry(const std::string& name);

    ElementIndex index_;
    RecentEntries recent_;
    // The epoch of each family whose walks were ever forgotten; any other family is at epoch 1, so that a
    // new entry (epoch 0) holds no walk.
    NameTable<uint32_t> familyEpochs_;
    // The system whose number was asked last. Elements come in runs of one system that share its text,
    // so a look-up mostly finds the same text and need not hash it; the copy keeps that text alive.
    SharedText lastSystem_;
    bool lastSystemKnown_ = false;
    uint32_t lastSystemId_ = 0;
    // Records handed out since they were last emptied; the ones after them are empty.
    size_t tagRecordsUsed_ = 0;
};
