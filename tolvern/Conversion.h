// One run of the converter: every element read and built, the names of the listed diagram files, the
// records of the diagram group being read, and the look-ups every builder, the fix-up pass and the writer
// share. The reader's actions, the builders and the writer all work on the conversion they are handed.
#pragma once

#include "Console.h"
#include "Element.h"
#include "ElementList.h"
#include "TagRecords.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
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
    std::vector<std::string> system_names;
    int32_t svg_file_total = 0;
    // 1-based number of the diagram file being read.
    int32_t svg_file_no = 0;

    // The records of the current group; it grows with the group, so no group is too large.
    std::vector<TagRecord> tag_records;
    // Index of the record being filled.
    size_t svg_tag_cnt = 0;
    // Source file named by the node id parsed last (empty after a link id).
    std::string current_source_file;
    // Nesting depth of the groups being read. A link drawn as a branch holds an inner group; only the
    // outermost group starts afresh.
    int groupDepth = 0;

    // Where the run's progress words, messages and warnings go.
    Console console;

    // The system of the diagram file being read (entry svg_file_no - 1 of system_names), empty outside a
    // file.
    const std::string& currentSystem() const;

    // Appends the record and returns its index.
    size_t appendElement(Element element);
    void swapElements(size_t first, size_t second);

    // Indices, in element order, of the blocks of `system` that stand for the diagram node `kind` `number`.
    const std::vector<size_t>& blocksOfNode(const std::string& system, char kind, int32_t number);
    // Indices, in element order, of the lines of `system` made from the link numbered `linkNo`.
    const std::vector<size_t>& linesOfLink(const std::string& system, int32_t linkNo);
    // Indices, in element order, of the elements whose block name is `name`.
    const std::vector<size_t>& elementsNamed(const std::string& name);
    // Indices, in element order, of the blocks, lines and annotations of `system` (no END_OF_FILE record).
    const std::vector<size_t>& elementsOfSystem(const std::string& system);

    // Makes a block name differ from the names of the elements, walking them once in order: each element
    // that bears the name at hand turns it into the next one ("X" -> "X#2", "X#2" -> "X#3").
    std::string makeUniqueName(std::string name);

    // For every entry of system_names: whether the diagram file is a system at the top of the model. A
    // file is a body or a callee only when a SubSystem of another system files its children under the
    // file's name; files that only such a cycle of subsystems names are put at the top too, so that no
    // diagram is lost.
    std::vector<bool> topLevelSystems() const;
    bool isTopLevelSystem(const std::string& fileName) const;

    // Record `index` of the current group, made when it does not exist yet.
    TagRecord& tagRecord(size_t index);

private:
    // Look-ups over `elements` that the builders would otherwise answer by walking the whole list. Each
    // maps a key to the indices of its elements in ascending order, so an ordered walk can be replaced by a
    // search. The elements appended since the last look-up are indexed at the next one.
    struct ElementIndex {
        std::unordered_map<std::string, std::vector<size_t>> byName;
        std::unordered_map<std::string, std::vector<size_t>> byNode;
        std::unordered_map<std::string, std::vector<size_t>> byLink;
        std::unordered_map<std::string, std::vector<size_t>> bySystem;
        size_t indexed = 0;
    };

    template <class Visit> void forEachList(size_t position, Visit visit);
    void catchUp();
    const std::vector<size_t>& lookup(const std::unordered_map<std::string, std::vector<size_t>>& map,
                                      const std::string& key);

    ElementIndex index_;
    // Where the unique-name walk of each name stopped: the name it had turned into and the position after
    // its last match. Appending never puts a match before that position, so the next walk goes on from
    // there; reordering the elements forgets it.
    std::unordered_map<std::string, std::pair<std::string, size_t>> nameWalks_;
    // The walks that went through each name, and the position they stood at then: a later walk that
    // reaches the same name at the same position goes the same way and can go on where that walk stopped.
    std::unordered_map<std::string, std::pair<size_t, std::string>> walkedThrough_;
};
