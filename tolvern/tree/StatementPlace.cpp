#include "tree/StatementPlace.h"

#include "conversion/BlockTypes.h"
#include "conversion/Conversion.h"
#include "conversion/TextHash.h"

#include <climits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

SystemPlaces::SystemPlaces(const Conversion& model, const std::vector<size_t>& members) : model_(model) {
    // Views of the block names, which stay where they are while the places are found.
    std::unordered_map<std::string_view, size_t, TextHasher> blocks;
    blocks.reserve(members.size());
    // A node the analyser gives no line (a switch) stands on the line of the statement drawn before it; its
    // number then orders it after that statement's nodes.
    int32_t lastLine = 0;
    for (size_t i : members) {
        if (model.elements[i].kind != BLOCK)
            continue;
        const BlockPart& b = *std::as_const(model.elements[i]).block;
        blocks.emplace(b.name, i);
        if (b.src_line != 0)
            lastLine = b.src_line;
        else if (b.node_kind != 0)
            placed_.emplace(i, StatementPlace{lastLine, b.node_no, 0});
    }
    auto placed = [&](size_t i) {
        return placed_.count(i) || std::as_const(model.elements[i]).block->src_line != 0;
    };
    // A block without a node takes the place of a placed block a line joins it to, through a chain of such
    // blocks when it must. The pairs a line joins, each way, are found once, in the order of the lines; the
    // places then spread through them until none changes.
    std::vector<std::pair<size_t, size_t>> joins;
    auto join = [&](std::string_view one, std::string_view other) {
        const auto from = blocks.find(one);
        const auto to = blocks.find(other);
        if (from != blocks.end() && to != blocks.end())
            joins.emplace_back(from->second, to->second);
    };
    for (size_t i : members) {
        if (model.elements[i].kind != LINE)
            continue;
        const LinePart& l = *std::as_const(model.elements[i]).line;
        join(l.src_block, l.dst_block);
        join(l.dst_block, l.src_block);
        for (const BranchEntry& b : l.branch) {
            join(l.src_block, b.dst_block);
            join(b.dst_block, l.src_block);
        }
    }
    for (bool changed = true; changed;) {
        changed = false;
        for (const auto& [from, to] : joins) {
            if (placed(from) || !placed(to))
                continue;
            placed_.emplace(from, of(to));
            changed = true;
        }
    }
    // Joined to no statement: a port stands for the function's parameters, its result or the action that
    // runs its system, ahead of every statement; anything else was made for the statement made after it (a
    // for loop's start), or after every statement when none was.
    StatementPlace next{INT32_MAX, INT32_MAX, 0};
    for (auto i = members.rbegin(); i != members.rend(); ++i) {
        if (model.elements[*i].kind != BLOCK)
            continue;
        if (placed(*i)) {
            next = of(*i);
            continue;
        }
        const BlockType type = blockTypeOf(std::as_const(model.elements[*i]).block->block_type);
        const bool port =
            type == BlockType::Inport || type == BlockType::Outport || type == BlockType::ActionPort;
        placed_.emplace(*i, port ? StatementPlace{} : next);
    }
}

StatementPlace SystemPlaces::of(size_t block) const {
    const auto found = placed_.find(block);
    return found != placed_.end() ? found->second
                                  : statementPlace(*std::as_const(model_.elements[block]).block);
}
