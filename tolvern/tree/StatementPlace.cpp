#include "tree/StatementPlace.h"

#include "conversion/BlockTypes.h"
#include "conversion/Conversion.h"
#include "conversion/TextHash.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

SystemPlaces::SystemPlaces(const Conversion& model, const std::vector<size_t>& members) : model_(model) {
    // Worked out by the members' positions, and kept by element index, in order, only for the blocks whose
    // place is not their own: a system's few dozen blocks, asked about a few times each.
    const size_t count = members.size();
    std::vector<std::optional<StatementPlace>> moved(count);
    // The blocks by the hash of their names, then by position, as views of the names, which stay where
    // they are while the places are found: a name borne twice is the first block's. Sorted once rather than
    // filed node by node, as a system is looked at once and most are a few dozen elements.
    struct Named {
        uint64_t hash;
        size_t at;
        std::string_view name;
    };
    std::vector<Named> blocks;
    blocks.reserve(count);
    // A node the analyser gives no line (a switch) stands on the line of the statement drawn before it; its
    // number then orders it after that statement's nodes.
    int32_t lastLine = 0;
    for (size_t at = 0; at < count; ++at) {
        if (model.elements[members[at]].kind != BLOCK)
            continue;
        const BlockPart& b = *std::as_const(model.elements[members[at]]).block;
        blocks.push_back({textHash(b.name), at, b.name});
        if (b.src_line != 0)
            lastLine = b.src_line;
        else if (b.node_kind != 0)
            moved[at] = StatementPlace{lastLine, b.node_no, 0};
    }
    std::sort(blocks.begin(), blocks.end(),
              [](const Named& a, const Named& b) { return a.hash != b.hash ? a.hash < b.hash : a.at < b.at; });
    auto blockNamed = [&](std::string_view name) -> size_t {
        const uint64_t hash = textHash(name);
        auto found = std::lower_bound(blocks.begin(), blocks.end(), hash,
                                      [](const Named& a, uint64_t h) { return a.hash < h; });
        for (; found != blocks.end() && found->hash == hash; ++found)
            if (found->name == name)
                return found->at;
        return SIZE_MAX;
    };
    auto placed = [&](size_t at) {
        return moved[at] || std::as_const(model.elements[members[at]]).block->src_line != 0;
    };
    auto placeAt = [&](size_t at) {
        return moved[at] ? *moved[at] : statementPlace(*std::as_const(model.elements[members[at]]).block);
    };
    // A block without a node takes the place of a placed block a line joins it to, through a chain of such
    // blocks when it must. The pairs a line joins, each way, are found once, in the order of the lines; the
    // places then spread through them until none changes.
    std::vector<std::pair<size_t, size_t>> joins;
    auto join = [&](size_t source, std::string_view end) {
        if (source == SIZE_MAX)
            return;
        if (const size_t to = blockNamed(end); to != SIZE_MAX) {
            joins.emplace_back(source, to);
            joins.emplace_back(to, source);
        }
    };
    for (size_t i : members) {
        if (model.elements[i].kind != LINE)
            continue;
        const LinePart& l = *std::as_const(model.elements[i]).line;
        const size_t source = blockNamed(l.src_block);
        join(source, l.dst_block);
        for (const BranchEntry& b : l.branch)
            join(source, b.dst_block);
    }
    for (bool changed = true; changed;) {
        changed = false;
        for (const auto& [from, to] : joins) {
            if (placed(from) || !placed(to))
                continue;
            moved[from] = placeAt(to);
            changed = true;
        }
    }
    // Joined to no statement: a port stands for the function's parameters, its result or the action that
    // runs its system, ahead of every statement; anything else was made for the statement made after it (a
    // for loop's start), or after every statement when none was.
    StatementPlace next{INT32_MAX, INT32_MAX, 0};
    for (size_t at = count; at-- > 0;) {
        if (model.elements[members[at]].kind != BLOCK)
            continue;
        if (placed(at)) {
            next = placeAt(at);
            continue;
        }
        const BlockType type = blockTypeOf(std::as_const(model.elements[members[at]]).block->block_type);
        const bool port =
            type == BlockType::Inport || type == BlockType::Outport || type == BlockType::ActionPort;
        moved[at] = port ? StatementPlace{} : next;
    }
    for (size_t at = 0; at < count; ++at)
        if (moved[at])
            placed_.emplace_back(members[at], *moved[at]);
    if (!std::is_sorted(placed_.begin(), placed_.end(), byElement))
        std::sort(placed_.begin(), placed_.end(), byElement);
}

StatementPlace SystemPlaces::of(size_t block) const {
    const auto found = std::lower_bound(placed_.begin(), placed_.end(), std::make_pair(block, StatementPlace{}),
                                        byElement);
    return found != placed_.end() && found->first == block
               ? found->second
               : statementPlace(*std::as_const(model_.elements[block]).block);
}
