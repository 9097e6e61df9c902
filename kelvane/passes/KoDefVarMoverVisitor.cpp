#include "passes/KoDefVarMoverVisitor.h"

#include "common/RunContext.h"
#include "expressions/KoAssignment.h"
#include "expressions/KoCallVar.h"
#include "expressions/KoCste.h"
#include "model/KoBlock.h"
#include "model/KoDefVar.h"
#include "model/KoLoop.h"
#include "model/KoModelWalker.h"
#include "passes/KoAssignmentSafety.h"
#include "passes/KoModelWalk.h"
#include "passes/KoProfiler.h"

#include <cctype>
#include <set>
#include <sstream>
#include <string>
#include <vector>

bool KoDefVarMoverVisitor::isAncestor(KoInstruction* a, KoInstruction* b) {
    for (KoInstruction* walk = b; walk; walk = walk->container())
        if (walk == a)
            return true;
    return false;
}

namespace {

// An initialiser whose value does not depend on where it runs: it names no variable and calls nothing.
bool isConstant(KoExpression* initializer) {
    bool constant = true;
    KoModelWalk::expressions(initializer, [&](KoExpression* e) {
        if (isKind<KoCall>(e) || isKind<KoSP>(e))
            constant = false;
    });
    return constant;
}

// One block on the way from the declaring block to a use, and whether a definition may go there: not
// into a loop body, where it would start afresh on every pass, nor into a case of a switch.
struct Step {
    KoBlock* block;
    bool mayHold;
};
using Path = std::vector<Step>;

// Walks the declaring block by its structure (not by the containers, which skip the statements that
// hold branch and body blocks) and narrows the path that every reference to the variable lies on.
// Conditions, selectors, case labels, loop headers and returns belong to the block around their
// statement; the initialiser of a definition to the block that declares it.
class UseFinder : private KoModelWalker {
public:
    explicit UseFinder(KoDefVar* variable) : variable_(variable) {}

    void find(KoBlock* declaring) { walk(declaring); }

    // The blocks that enclose every use found, outermost first.
    const Path& common() const { return common_; }
    size_t found() const { return found_; }

private:
    bool enter(KoInstruction* s) override {
        if (auto* b = kindCast<KoBlock>(s)) {
            KoInstruction* holder = statements_.empty() ? nullptr : statements_.back();
            auto* loop = kindCast<KoLoop>(holder);
            bool body = (loop && loop->body() == b) || isKind<KoSwitch>(holder);
            path_.push_back({b, !body});
        }
        statements_.push_back(s);
        return true;
    }

    void leave(KoInstruction* s) override {
        statements_.pop_back();
        if (isKind<KoBlock>(s))
            path_.pop_back();
    }

    bool enter(KoExpression* e) override {
        reference(e);
        return true;
    }

    void reference(KoExpression* e) {
        if (!isKind<KoCallVar>(e) || KoModelWalk::variableOf(static_cast<KoCallVar*>(e)) != variable_)
            return;
        ++found_;
        if (found_ == 1) {
            common_ = path_;
            return;
        }
        size_t shared = 0;
        while (shared < common_.size() && shared < path_.size() &&
               common_[shared].block == path_[shared].block)
            ++shared;
        common_.resize(shared);
    }

    KoDefVar* variable_;
    Path path_;
    std::vector<KoInstruction*> statements_; // the statements entered and not yet left, outermost first
    Path common_;
    size_t found_ = 0;
};

// The names a definition's printed text mentions: its type's names and the enumerators of its
// initialiser, which a declaration in a block between may hide.
std::set<std::string> namesIn(KoDefVar* definition) {
    SourceText text;
    definition->printSource(text);
    std::set<std::string> names;
    std::string word;
    for (char c : text.str() + " ") {
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
            word += c;
        } else {
            if (!word.empty() && !std::isdigit(static_cast<unsigned char>(word[0])))
                names.insert(word);
            word.clear();
        }
    }
    return names;
}

// Whether the blocks the definition would newly stand in declare a type, or a name its text uses.
bool hidesItsNames(KoDefVar* definition, const Path& entered) {
    std::set<std::string> names = namesIn(definition);
    for (const Step& step : entered) {
        KoBlock* block = step.block;
        if (!block->typedefs().isEmpty() || !block->structures().isEmpty() || !block->unions().isEmpty() ||
            !block->enums().isEmpty())
            return true;
        for (KoDef* other : block->definitions())
            if (names.contains(other->identifier().str()))
                return true;
    }
    return false;
}

} // namespace

void KoDefVarMoverVisitor::visitKoDefVar(KoDefVar* definition) {
    int storage = definition->storageClass();
    if (storage != KoDef::NoStorage && storage != KoDef::Register)
        return;
    KoInstruction* home = definition->container();
    if (!home || !isKind<KoBlock>(home) || isKind<KoFile>(home) || isKind<KoProject>(home))
        return;
    if (definition->initializer() && !isConstant(definition->initializer()))
        return;
    // A pointer may reach the variable where its new scope does not hold it.
    if (KoAssignmentSafety::addressTaken(definition))
        return;
    // Statements kept as text (assembler, labels, goto) may name the variable or jump past it.
    if (KoAssignmentSafety::effectsOf(home).barrier)
        return;
    // The target of the definition's own initialisation is no use of its value.
    size_t uses = 0;
    for (KoCallVar* use : definition->uses())
        if (!definition->getInitialization() || use->parent() != definition->getInitialization())
            ++uses;
    if (uses == 0)
        return;
    UseFinder finder(definition);
    finder.find(static_cast<KoBlock*>(home));
    // A use the walk did not meet stands where the model does not say; leave the definition be.
    if (finder.found() != uses)
        return;
    // Into the innermost block around every use that runs at most once per run of the declaring block.
    Path entered;
    for (size_t i = 1; i < finder.common().size() && finder.common()[i].mayHold; ++i)
        entered.push_back(finder.common()[i]);
    if (entered.empty())
        return;
    KoBlock* destination = entered.back().block;
    for (KoDef* other : destination->definitions())
        if (other->identifier() == definition->identifier())
            return;
    if (hidesItsNames(definition, entered))
        return;
    static_cast<KoBlock*>(home)->definitions().remove(definition);
    // First in its new block: a definition there whose initialiser reads the variable comes after it.
    destination->definitions().prepend(definition);
    definition->setContainer(destination);
    pass_.setModified(1);
    ++context_.counts.definitionMoves;
}
