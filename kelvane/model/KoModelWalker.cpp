/*
 * Walks a statement or expression and then its parts, depth first. walk asks enter about a node
 * and, if it agrees, PartWalk::of looks up the function for the node's kind, which hands each part
 * back to walk. The part functions pass most parts on untested, because walk ignores null. The
 * snapshot, order and skip settings are fixed at construction and steer the part functions on the
 * way down, while one table of functions serves all walkers.
 */
#include "model/KoModelWalker.h"

#include "expressions/KoAssignment.h"
#include "expressions/KoBinary.h"
#include "expressions/KoCallAddress.h"
#include "expressions/KoCallField.h"
#include "expressions/KoCallFx.h"
#include "expressions/KoCast.h"
#include "expressions/KoInitList.h"
#include "expressions/KoModifyingUnary.h"
#include "expressions/KoQuestion.h"
#include "expressions/KoSP.h"
#include "expressions/KoSizeOf.h"
#include "expressions/KoUnary.h"
#include "model/KoBlock.h"
#include "model/KoCase.h"
#include "model/KoCases.h"
#include "model/KoDefVar.h"
#include "model/KoExprInstr.h"
#include "model/KoFor.h"
#include "model/KoIfThen.h"
#include "model/KoIfThenElse.h"
#include "model/KoLoop.h"
#include "model/KoReturn.h"
#include "model/KoSwitch.h"
#include "model/KoSwitchLabel.h"
#include "model/KoSwitchLabels.h"

#include <algorithm>
#include <array>
#include <type_traits>
#include <vector>

// One function per kind of node with parts, and the table that picks it by the node's exact kind: a
// statement and an expression take the same path, one table look-up instead of a run of kind tests.
class KoModelWalker::PartWalk {
public:
    static void of(KoModelWalker& w, KoObject* node) {
        // Built once, on the first node walked. A kind that no entry covers keeps the null from
        // the array's initialiser, so its node has no parts to visit.
        static const Table table;
        if (const Walk walk = table.byKind[static_cast<unsigned>(node->kind())])
            walk(w, node);
    }

private:
    using Walk = void (*)(KoModelWalker&, KoObject*);
    struct Entry {
        KoKind kind;
        Walk walk;
    };
    // Gives functions with different parameter types one common signature. The static_cast holds
    // because the table assigns a walk only to kinds whose kind set contains that of T.
    template <class T, void (*parts)(KoModelWalker&, T*)> static Entry entry() {
        return {KoKindOf<T>::value,
                [](KoModelWalker& w, KoObject* node) { parts(w, static_cast<T*>(node)); }};
    }

    static void block(KoModelWalker& w, KoBlock* block) {
        // Definitions that are not variables are passed over. A variable goes through walk itself,
        // so enter can refuse it before its initialiser is reached.
        for (KoDef* definition : block->definitions())
            if (auto* variable = kindCast<KoDefVar>(definition))
                w.walk(variable);
        // Walks replace expressions, never statements: a block's list is walked as it is.
        for (KoInstruction* statement : block->instructions())
            w.walk(statement);
    }
    static void definition(KoModelWalker& w, KoDefVar* variable) { w.walk(variable->initializer()); }
    static void expressionStatement(KoModelWalker& w, KoExprInstr* s) { w.walkEach(s->expressions()); }
    // An if-then or an if-then-else.
    template <class Branch> static void branch(KoModelWalker& w, Branch* branch) {
        if (w.looksAt(Skip::IfCondition))
            w.walk(branch->condition());
        w.walk(branch->thenBlock());
        // Decided at compile time, so the if-then version never names elseBlock.
        if constexpr (std::is_same_v<Branch, KoIfThenElse>)
            w.walk(branch->elseBlock());
    }
    // A for loop, or another loop (no init, no step).
    template <class Loop> static void loop(KoModelWalker& w, Loop* loop) {
        constexpr bool isFor = std::is_same_v<Loop, KoFor>;
        if constexpr (isFor)
            w.walk(loop->init());
        if (w.looksAt(Skip::LoopCondition))
            w.walk(loop->condition());
        // The step is walked before the body, although it runs after it.
        if constexpr (isFor)
            w.walk(loop->step());
        w.walk(loop->body());
    }
    static void selection(KoModelWalker& w, KoSwitch* selection) {
        if (w.looksAt(Skip::Selector))
            w.walk(selection->selector());
        if (!selection->cases())
            return;
        // For case 1: x = 2; the default order meets the label's 1 before the assignment, and
        // ValueFirst meets the assignment first. Leaving out the labels does not leave out the
        // body.
        for (KoCase* group : selection->cases()->caseGroups()) {
            if (w.valueFirst_)
                w.walk(group->body());
            if (group->labels() && w.looksAt(Skip::CaseLabel))
                for (KoSwitchLabel* label : group->labels()->labels())
                    w.walk(label->expression());
            if (!w.valueFirst_)
                w.walk(group->body());
        }
    }
    static void returned(KoModelWalker& w, KoReturn* statement) { w.walk(statement->expression()); }

    static void binary(KoModelWalker& w, KoBinary* binary) {
        w.walk(binary->left());
        w.walk(binary->right());
    }
    static void unary(KoModelWalker& w, KoUnary* unary) { w.walk(unary->operand()); }
    static void question(KoModelWalker& w, KoQuestion* question) {
        w.walk(question->condition());
        w.walk(question->thenExpression());
        w.walk(question->elseExpression());
    }
    // For a = b the default order walks a, then b, and ValueFirst walks b, then a. With
    // AssignedValue left out, either order walks just a.
    static void assignment(KoModelWalker& w, KoAssignment* assignment) {
        if (!w.valueFirst_)
            w.walk(assignment->left());
        if (w.looksAt(Skip::AssignedValue))
            w.walk(assignment->right());
        if (w.valueFirst_)
            w.walk(assignment->left());
    }
    static void access(KoModelWalker& w, KoCallAddress* access) {
        w.walk(access->baseExpression());
        w.walk(access->index());
    }
    static void member(KoModelWalker& w, KoCallField* member) { w.walk(member->structureExpression()); }
    static void call(KoModelWalker& w, KoCallFx* call) {
        if (w.looksAt(Skip::CalledExpression))
            w.walk(call->calledExpression());
        w.walkEach(call->arguments());
    }
    static void modifying(KoModelWalker& w, KoModifyingUnary* operation) { w.walk(operation->operand()); }
    static void cast(KoModelWalker& w, KoCast* cast) { w.walk(cast->operand()); }
    static void size(KoModelWalker& w, KoSizeOf* size) { w.walk(size->operand()); }
    static void form(KoModelWalker& w, KoSP* form) { w.walkEach(form->terms()); }
    static void list(KoModelWalker& w, KoInitList* list) { w.walkEach(list->elements()); }

    struct Table {
        // The order of the entries counts: a for loop is also a KoLoop, so KoFor must come first,
        // or its init and step would be left out.
        Table() {
            // A kind takes the first entry it is of.
            const Entry entries[] = {
                entry<KoBlock, block>(),
                entry<KoDefVar, definition>(),
                entry<KoExprInstr, expressionStatement>(),
                entry<KoIfThenElse, branch<KoIfThenElse>>(),
                entry<KoIfThen, branch<KoIfThen>>(),
                entry<KoFor, loop<KoFor>>(),
                entry<KoLoop, loop<KoLoop>>(),
                entry<KoSwitch, selection>(),
                entry<KoReturn, returned>(),
                entry<KoBinary, binary>(),
                entry<KoUnary, unary>(),
                entry<KoQuestion, question>(),
                entry<KoAssignment, assignment>(),
                entry<KoCallAddress, access>(),
                entry<KoCallField, member>(),
                entry<KoCallFx, call>(),
                entry<KoModifyingUnary, modifying>(),
                entry<KoCast, cast>(),
                entry<KoSizeOf, size>(),
                entry<KoSP, form>(),
                entry<KoInitList, list>(),
            };
            // A kind without an entry of its own takes that of a base, so a loop that is not a for
            // gets the KoLoop walk.
            for (unsigned kind = 0; kind < byKind.size(); ++kind)
                for (const Entry& candidate : entries)
                    if (kindSetOf(static_cast<KoKind>(kind)).contains(candidate.kind)) {
                        byKind[kind] = candidate.walk;
                        // Without this, a later and more general entry would overwrite the
                        // specific one.
                        break;
                    }
        }
        std::array<Walk, static_cast<unsigned>(KoKind::count)> byKind{};
    };
};

template <class List> void KoModelWalker::walkEach(const List& parts) {
    // Without a snapshot the loop runs over the list itself, so hooks must leave that list as it
    // is.
    if (!snapshot_) {
        for (auto* part : parts)
            walk(part);
        return;
    }
    // The parts are copied as pointers into an array: most lists hold a few parts, which fit on the stack,
    // where a copy of the list itself made a node for every part.
    using Part = std::remove_cv_t<std::remove_reference_t<decltype(*parts.begin())>>;
    constexpr size_t partsOnStack = 8;
    Part onStack[partsOnStack];
    std::vector<Part> onHeap;
    Part* copy = onStack;
    const size_t count = parts.entries();
    // Eight parts just fill the array on the stack; with nine, all of them go to the vector and
    // the array is not used.
    if (count > partsOnStack) {
        onHeap.assign(parts.begin(), parts.end());
        copy = onHeap.data();
    } else {
        std::copy(parts.begin(), parts.end(), onStack);
    }
    // The count was taken before the first part was walked, so parts added meanwhile are not
    // visited. A hook may replace the part it is at, but must not delete one further on, whose
    // pointer is still in the copy.
    for (size_t i = 0; i < count; ++i)
        walk(copy[i]);
}

// Once enter agrees, the statement must stay alive until leave returns, since its parts are read
// and its pointer is passed on after that. A refused statement gets no leave.
void KoModelWalker::walk(KoInstruction* statement) {
    if (!statement || !enter(statement))
        return;
    PartWalk::of(*this, statement);
    leave(statement);
}

// Expressions have no leave, so no call tells a subclass that an expression's parts are done.
void KoModelWalker::walk(KoExpression* expression) {
    if (expression && enter(expression))
        PartWalk::of(*this, expression);
}
