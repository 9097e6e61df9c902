#include "tree/StatementTree.h"

#include "conversion/BlockTypes.h"
#include "conversion/Conversion.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>
#include <utility>

StatementTree::StatementTree(const Conversion& model) : model_(model) {
    catchUp();
}

void StatementTree::catchUp() {
    // A body's holder is the first statement that files it: a copy of a statement made later (a case body
    // that falls through holds copies of the bodies it runs on into) keeps its own key.
    for (; seen_ < model_.elements.size(); ++seen_) {
        if (model_.elements[seen_].kind != BLOCK)
            continue;
        const BlockPart& b = *std::as_const(model_.elements[seen_]).block;
        if (b.callee.empty() && blockTypeOf(b.block_type) == BlockType::SubSystem)
            holders_.try_emplace(b.system_key.str(), seen_);
    }
}

void StatementTree::noteStatement(Statement statement) {
    const bool sameDiagram = !statements_.empty() && statements_.back().diagram == statement.diagram;
    statement.turn = sameDiagram ? statements_.back().turn + 1 : 0;
    for (const SharedText& body : statement.bodies)
        bodyStatements_.try_emplace(body.str(), statements_.size());
    statements_.push_back(std::move(statement));
}

const Statement* StatementTree::statementHolding(const std::string& body) const {
    const auto found = bodyStatements_.find(body);
    return found != bodyStatements_.end() ? &statements_[found->second] : nullptr;
}

std::optional<size_t> StatementTree::holderOf(const std::string& body) {
    catchUp();
    const auto found = holders_.find(body);
    if (found == holders_.end())
        return std::nullopt;
    return found->second;
}

std::optional<std::string> StatementTree::enclosingBody(const std::string& body) {
    const std::optional<size_t> holder = holderOf(body);
    if (!holder)
        return std::nullopt;
    return model_.elements[*holder].system.str();
}

std::optional<std::vector<std::string>> StatementTree::pathToFunction(const std::string& body) {
    catchUp();
    std::vector<std::string> path{body};
    std::unordered_set<std::string> seen{body};
    for (auto up = holders_.find(body); up != holders_.end(); up = holders_.find(path.back())) {
        std::string around = model_.elements[up->second].system.str();
        if (!seen.insert(around).second)
            return std::nullopt;
        path.push_back(std::move(around));
    }
    return path;
}

std::string StatementTree::functionOf(const std::string& body) {
    catchUp();
    // A walk is a step per nested statement, mostly a few: the systems met are searched in a short list, and
    // only a long walk (deep nesting, or a cycle of subsystems) goes on with a set. Each points at a text of
    // the model or at `body`, which stay where they are.
    constexpr size_t LISTED = 16;
    std::vector<std::string_view> listed;
    listed.reserve(LISTED);
    listed.push_back(body);
    std::unordered_set<std::string_view> seen;
    const std::string* at = &body;
    for (auto up = holders_.find(*at); up != holders_.end(); up = holders_.find(*at)) {
        at = &model_.elements[up->second].system.str();
        const std::string_view text = *at;
        if (listed.size() < LISTED) {
            if (std::find(listed.begin(), listed.end(), text) != listed.end())
                break;
            listed.push_back(text);
            if (listed.size() == LISTED)
                seen.insert(listed.begin(), listed.end());
        } else if (!seen.insert(text).second) {
            break;
        }
    }
    return *at;
}
