// The statements of every function as the diagrams say for certain, read once after every diagram is read:
// a function's diagram holds its statements; a statement that has a body (a loop, a branch, a case, or a
// system the converter made for statements, such as what follows a loop's exit) is a SubSystem block of
// the body around it that files its contents under the body's key; and the statements of one body stand in
// the order their node ids and links give (StatementPlace.h), never where their boxes are drawn.
//
// A call's subsystem files its callee's diagram too, but the callee is a function of its own, called from
// anywhere, even from itself: walking up from a body stops at its function's diagram, never goes on into a
// caller.
//
// The statements that hold bodies or leave one are taken in as their groups are read (StatementReading.h),
// with the bodies their links name: which bodies are cases of a switch, in what order, and which of them
// a break or a return ends is known before any pass changes a block.
//
// The passes after reading query one tree instead of each rebuilding what holds what. A body a statement's
// links name is held by the SubSystem block its lowering made for it, found among the elements lowered for
// that statement; a copy made later keeps the key but holds nothing. A system the converter made (a loop's
// frame, a condition's subsystem, the rest after an exit), which the pass that makes it tells the model
// (conversion/MadeSystems.h), is held by the first SubSystem block that files it. A pass that moves a
// statement into another body leaves the tree right as it is, as the tree keeps each holder by its element,
// whose system says where it stands now.
#pragma once

#include "conversion/Conversion.h"
#include "conversion/NameTable.h"
#include "tree/Statement.h"
#include "tree/StatementPlace.h"
#include "conversion/TextHash.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class StatementTree {
public:
    // Over a model not yet read, or one lowered already.
    explicit StatementTree(const Conversion& model) : model_(model) {}

    // The element of the statement whose body is `body`; none for a function's diagram, or a system no
    // statement holds.
    std::optional<size_t> holderOf(const std::string& body);
    // Whether a statement holds `body`: a return anywhere else is its function's own.
    bool isStatementBody(const std::string& body) { return holderOf(body).has_value(); }
    // The body, or the function's diagram, that the statement holding `body` stands in; none when no
    // statement holds `body`.
    std::optional<std::string> enclosingBody(const std::string& body);
    // `body` and the bodies around it, up to its function's diagram; none when the bodies above it hold one
    // another in a cycle.
    std::optional<std::vector<std::string>> pathToFunction(const std::string& body);
    // The diagram of the function whose statements hold `body`: the first, walking up, that no statement
    // holds. Bodies that hold one another in a cycle have none; the walk then stops at the first body it
    // meets again.
    std::string functionOf(const std::string& body);

    // The places of the statements of `body`, among its `members` (every element of the body, or those a
    // pass looks at), in the order they run.
    SystemPlaces placesIn(const std::vector<size_t>& members) const { return SystemPlaces(model_, members); }

    // Takes in a statement read, in the order the diagrams are read, with the body diagrams it holds.
    void noteStatement(Statement statement, std::vector<std::string> bodies);
    // The statements read, in reading order: those of one diagram together, in document order. Taking
    // in more leaves every statement where it is.
    const std::deque<Statement>& statements() const { return statements_; }
    // The body diagrams of `statement`, one of statements(), in its order; views valid until the next
    // statement is taken in.
    std::vector<std::string_view> bodiesOf(const Statement& statement) const;
    // The statement whose links name `body` first; none for a function's diagram or a system the
    // converter made.
    const Statement* statementHolding(const std::string& body) const;
    // The returns that stand in the body of a statement, not in their function's own diagram, in the order
    // they were read.
    std::vector<Conversion::ReturnInBody> returnsInBodies();
    // Whether `body` is the body of a loop.
    bool isLoopBody(const std::string& body) const {
        const Statement* holder = statementHolding(body);
        return holder && (holder->kind == Statement::Kind::For || holder->kind == Statement::Kind::While ||
                          holder->kind == Statement::Kind::DoWhile);
    }
    // Whether `body` is a case body of a switch.
    bool isCaseBody(const std::string& body) const {
        const Statement* holder = statementHolding(body);
        return holder && holder->kind == Statement::Kind::Switch;
    }

private:
    // Whether `key` is a body of `statement`.
    bool isOwnBody(const Statement& statement, const std::string& key) const;
    // Files the holders of made systems appended and the statements taken in since the last query.
    void takeIn();

    const Conversion& model_;
    // The SubSystem block that holds each key: for a body a statement's links name, the block lowered for
    // the first such statement; for a system the converter made, the first block that files it.
    // Looked up by every walk from a body up to its function, several for nearly every block the passes
    // look at: a table whose slots hold the hashes finds a key without dividing and without a chain.
    struct Holder {
        static constexpr uint32_t NONE = UINT32_MAX;
        uint32_t index = NONE;
        bool ofStatement = false;
    };
    NameTable<Holder> holders_;
    // What came in since: the elements from `madeFrom_` on, among them the blocks of made systems, and the
    // statements from `heldFrom_` on. Filed only when asked, after reading: while the diagrams are read,
    // when the run holds the most, the tree keeps nothing of the blocks.
    size_t madeFrom_ = 0;
    size_t heldFrom_ = 0;
    // The text of body number `body`.
    std::string_view bodyText(uint32_t body) const {
        const size_t start = body == 0 ? 0 : bodyEnds_[body - 1];
        return std::string_view(bodyTexts_).substr(start, bodyEnds_[body] - start);
    }

    // Compact, as an input of many functions holds tens of thousands of statements and bodies while it is
    // read, when the run holds the most memory: a deque grows without two copies, and the bodies' texts
    // stand one after another in one text, with where each ends and the statement that names it.
    std::deque<Statement> statements_;
    std::string bodyTexts_;
    std::vector<size_t> bodyEnds_;
    std::vector<uint32_t> bodyStatements_;
    // The bodies ordered by text, then by number (the first that names a text holds it), made when asked
    // after more were taken in.
    mutable std::vector<uint32_t> bodiesByText_;
};
