// The converter's whole model: one ordered list of elements, the names of the listed diagram files, and the
// small operations every builder, the fix-up pass and the writer share.
#pragma once

#include "Element.h"
#include "ElementList.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Every block, line and annotation of every system, in creation order, with one END_OF_FILE record after
// the elements of each diagram file. Append through appendElement and reorder through swapElements only:
// the lookups below keep indexes over it. Appending never moves a record (a model holds hundreds of
// thousands, each large), but reordering does: hold indices where the order may change.
extern ElementList elements;
// Base names of the listed diagram files in list order; they are the names of the model's systems.
extern std::vector<std::string> system_names;
extern int32_t svg_file_total;
// 1-based number of the diagram file being read.
extern int32_t svg_file_no;

// Forgets the whole model, before a new conversion.
void resetModel();

// The system of the diagram file being read (entry svg_file_no - 1 of system_names), empty outside a file.
const std::string& currentSystem();

// Appends a copy of the record and returns its index.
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

// Block type for the caption of a diagram node (an analyser class name without its prefix); none when the
// caption names no block type.
std::optional<std::string> lookupBlockType(std::string_view kind);

// Makes a block name differ from the names of the elements, walking them once in order: each element that
// bears the name at hand turns it into the next one ("X" -> "X#2", "X#2" -> "X#3").
std::string makeUniqueName(std::string name);

// Replaces every occurrence of `from` (the first only, when `all` is false) by `to`.
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to, bool all = true);

// Turns the XML entities the analyser writes ("&amp;", "&lt;", "&gt;") back into their characters, each
// exactly once: "&amp;lt;" becomes "&lt;".
std::string decodeEntities(std::string_view text);

// Decimal digits with at most one ".", where a "-" may stand first; not empty ("-" and "." count).
bool isNumber(std::string_view text);

// The text cut before its first "#", as a key names the system of the children made before it was numbered.
std::string cutAtHash(std::string_view text);

// For every entry of system_names: whether the diagram file is a system at the top of the model. A file
// is a body or a callee only when a SubSystem of another system files its children under the file's name;
// files that only such a cycle of subsystems names are put at the top too, so that no diagram is lost.
std::vector<bool> topLevelSystems();
bool isTopLevelSystem(const std::string& fileName);
