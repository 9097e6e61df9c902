// What the control-flow builders (if/else-if, switch, conditional expression, loops) share: the block that
// stands for the group's own node, and the action subsystems an If or SwitchCase block chooses among.
#pragma once

#include "conversion/Element.h"
#include "lowering/GroupRecords.h"

#include <cstddef>
#include <string>
#include <vector>

class Conversion;

// A block of the current system made by a builder: `name` made unique, the node's id fields from record 0
// when `ofNode` is set.
Element controlBlock(Conversion& model, const GroupRecords& group, const std::string& blockType,
                     const std::string& name, bool ofNode);

// The texts of the consecutive text records from `first` on (the caption never among them), joined, with
// the XML entities decoded: a text that the analyser drew in several pieces, as plain C.
std::string joinedText(const GroupRecords& group, size_t first);

// The first text record at or after `from` whose text is `text`; the group's size when there is none.
size_t findText(const GroupRecords& group, const std::string& text, size_t from);
// The first text record at or after `from`; the group's size when there is none.
size_t nextText(const GroupRecords& group, size_t from);

// One action subsystem: the diagram whose elements become its contents and its action type.
struct ActionBranch {
    std::string body; // file name of the body diagram; empty when the group names none
    std::string actionType;
};

// Appends one "<name>" action subsystem per branch to the right of the chooser block (an If or
// SwitchCase), each with its ActionPort, and wires output k of the chooser to the action port of branch k.
// Returns the action subsystems' indices, in branch order; a branch without a body files its contents
// under the subsystem's name.
std::vector<size_t> addActionBranches(Conversion& model, size_t chooser, const std::string& name,
                                      const std::vector<ActionBranch>& branches);
