/*
 * Records the statements of the diagrams as they are read and answers what holds a body, either
 * the block or the statement that names it. Noting a statement only appends to the tables; the
 * block holders are filed by takeIn at the next call of holderOf, on which the upward walks are
 * built. Those walks read the system of each holding element from the model as it stands at that
 * moment. statementHolding works from its own sorted index and needs no holders.
 */
#include "tree/StatementTree.h"

#include "conversion/BlockTypes.h"
#include "conversion/Conversion.h"
#include "conversion/TextHash.h"
#include "tree/PassedSystems.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>
#include <utility>

namespace {

// Whether the block files what it holds under its key as a body or a made system: a call's subsystem files
// its callee, a function of its own.
bool filesASystem(const BlockPart& block) {
    return block.callee.empty() && blockTypeOf(block.block_type) == BlockType::SubSystem;
}

} // namespace

void StatementTree::takeIn() {
    // Made systems keep their first holder; a body a statement's links name is held by the block its
    // lowering made for it over any made with the same key, and the first statement that names it keeps it:
    // so the order in which the two kinds are filed does not matter.
    for (; madeFrom_ < model_.elements.size(); ++madeFrom_) {
        // The cursor only goes forward, so this loop looks at each element once: its key must be
        // set, and its system known as made, before the query that passes it.
        if (model_.elements[madeFrom_].kind != BLOCK)
            continue;
        const BlockPart& b = *std::as_const(model_.elements[madeFrom_]).block;
        if (filesASystem(b) && model_.madeSystems.isMade(b.system_key.str())) {
            Holder& holder = holders_.entryFor(b.system_key.str()).second;
            if (holder.index == Holder::NONE)
                holder = Holder{static_cast<uint32_t>(madeFrom_), false};
        }
    }
    for (; heldFrom_ < statements_.size(); ++heldFrom_) {
        const Statement& statement = statements_[heldFrom_];
        // The range is in element indices noted at lowering, and the holders keep such indices
        // too, so elements may be appended but not removed or reordered.
        for (size_t i = statement.firstElement; i < statement.endElement; ++i) {
            if (model_.elements[i].kind != BLOCK)
                continue;
            const BlockPart& b = *std::as_const(model_.elements[i]).block;
            if (!filesASystem(b) || !isOwnBody(statement, b.system_key.str()))
                continue;
            // With a made holder at element 40 and this statement's block at 25, the entry becomes
            // 25; a second statement naming the key finds ofStatement set and leaves it.
            Holder& holder = holders_.entryFor(b.system_key.str()).second;
            if (!holder.ofStatement)
                holder = Holder{static_cast<uint32_t>(i), true};
        }
    }
}

bool StatementTree::isOwnBody(const Statement& statement, const std::string& key) const {
    for (uint32_t body = statement.firstBody; body < statement.firstBody + statement.bodyCount; ++body)
        if (bodyText(body) == key)
            return true;
    return false;
}

void StatementTree::noteStatement(Statement statement, std::vector<std::string> bodies) {
    // Only the last statement is compared, so the statements of one diagram must come together:
    // those read in A, A, B get turns 0, 1, 0.
    const bool sameDiagram = !statements_.empty() && statements_.back().diagram == statement.diagram;
    statement.turn = sameDiagram ? statements_.back().turn + 1 : 0;
    statement.firstBody = static_cast<uint32_t>(bodyEnds_.size());
    statement.bodyCount = static_cast<uint32_t>(bodies.size());
    // Bodies "ab" and "cde" in an empty tree give the text "abcde" with ends 2 and 5, so body 1 is
    // the three characters from 2. The statement is pushed after the loop, so the size here is the
    // index it will get.
    for (const std::string& body : bodies) {
        bodyTexts_ += body;
        bodyEnds_.push_back(bodyTexts_.size());
        bodyStatements_.push_back(static_cast<uint32_t>(statements_.size()));
    }
    statements_.push_back(std::move(statement));
}

std::vector<Conversion::ReturnInBody> StatementTree::returnsInBodies() {
    std::vector<Conversion::ReturnInBody> returns;
    for (const Statement& s : statements_)
        if (s.kind == Statement::Kind::Return && isStatementBody(s.diagram))
            returns.push_back({s.diagram.str(), s.sourceFile.str(), s.line, s.isVoid});
    return returns;
}

std::vector<std::string_view> StatementTree::bodiesOf(const Statement& statement) const {
    std::vector<std::string_view> bodies;
    for (uint32_t i = 0; i < statement.bodyCount; ++i)
        bodies.push_back(bodyText(statement.firstBody + i));
    return bodies;
}

const Statement* StatementTree::statementHolding(const std::string& body) const {
    // Bodies are only added, so a differing count is enough to tell that the index is stale. Texts
    // b, a, b sort to the numbers 1, 0, 2, and the lower bound for b finds 0.
    if (bodiesByText_.size() != bodyEnds_.size()) {
        bodiesByText_.resize(bodyEnds_.size());
        for (uint32_t i = 0; i < bodiesByText_.size(); ++i)
            bodiesByText_[i] = i;
        std::stable_sort(bodiesByText_.begin(), bodiesByText_.end(),
                         [this](uint32_t a, uint32_t b) { return bodyText(a) < bodyText(b); });
    }
    const auto found = std::lower_bound(bodiesByText_.begin(), bodiesByText_.end(), body,
                                        [this](uint32_t a, const std::string& text) { return bodyText(a) < text; });
    if (found == bodiesByText_.end() || bodyText(*found) != body)
        return nullptr;
    return &statements_[bodyStatements_[*found]];
}

std::optional<size_t> StatementTree::holderOf(const std::string& body) {
    takeIn();
    const auto* found = holders_.find(body);
    if (!found || found->second.index == Holder::NONE)
        return std::nullopt;
    return found->second.index;
}

std::optional<std::string> StatementTree::enclosingBody(const std::string& body) {
    const std::optional<size_t> holder = holderOf(body);
    if (!holder)
        return std::nullopt;
    return model_.elements[*holder].system.str();
}

std::optional<std::vector<std::string>> StatementTree::pathToFunction(const std::string& body) {
    std::vector<std::string> path{body};
    std::unordered_set<std::string> seen{body};
    for (std::optional<size_t> up = holderOf(body); up; up = holderOf(path.back())) {
        std::string around = model_.elements[*up].system.str();
        // The start is in the set from the beginning, so a body that leads back to itself ends the
        // walk too.
        if (!seen.insert(around).second)
            return std::nullopt;
        path.push_back(std::move(around));
    }
    return path;
}

std::string StatementTree::functionOf(const std::string& body) {
    // Each system passed points at a text of the model or at `body`, which stay where they are.
    PassedSystems passed(body);
    const std::string* at = &body;
    for (std::optional<size_t> up = holderOf(*at); up; up = holderOf(*at)) {
        at = &model_.elements[*up].system.str();
        if (!passed.pass(*at))
            break;
    }
    return *at;
}
