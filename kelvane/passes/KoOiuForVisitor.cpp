#include "passes/KoOiuForVisitor.h"

#include "common/RunContext.h"
#include "expressions/KoCallVar.h"
#include "expressions/KoExpression.h"
#include "model/KoBlock.h"
#include "model/KoDef.h"
#include "model/KoFor.h"
#include "passes/BlockTransplant.h"
#include "passes/CodeTraits.h"
#include "passes/KoChangedVarCollector.h"
#include "passes/KoComparator.h"
#include "passes/KoExactComparator.h"
#include "passes/KoProfiler.h"
#include "passes/KoUsedVarCollector.h"

#include <set>
#include <sstream>
#include <string>

namespace {

std::string sourceText(KoInstruction* statement) {
    SourceText text;
    if (statement)
        statement->printSource(text);
    return text.str();
}

std::string sourceText(KoExpression* expression) {
    SourceText text;
    if (expression)
        expression->printSource(text);
    return text.str();
}

bool within(KoInstruction* statement, KoBlock* block) {
    for (; statement; statement = statement->container())
        if (statement == block)
            return true;
    return false;
}

// Whether a statement of `body` names a variable that `scope` declares: moved into `scope`, the name
// would mean the declared variable.
bool namesDeclaredIn(KoBlock* body, KoBlock* scope) {
    std::set<std::string> declared;
    for (KoDef* definition : scope->definitions())
        declared.insert(definition->identifier().str());
    for (KoCallVar* reference : body->program().list<KoCallVar>())
        if (declared.count(reference->variableName().str()) && within(reference->container(), body))
            return true;
    return false;
}

} // namespace

void KoOiuForVisitor::visitKoFor(KoFor* first) {
    KoInstruction* container = first->container();
    if (!container || !isKind<KoBlock>(container))
        return;
    auto* block = static_cast<KoBlock*>(container);
    const RWTPtrDlist<KoInstruction> statements = block->instructions();
    const size_t position = statements.index(first);
    if (position == RWTPtrDlist<KoInstruction>::npos || position + 1 >= statements.entries())
        return;
    KoInstruction* next = statements.at(position + 1);
    if (!isKind<KoFor>(next))
        return;
    auto* second = static_cast<KoFor*>(next);
    if (!first->body() || !second->body() || !canFuse(first, second))
        return;

    KoBlock* body1 = first->body();
    KoBlock* body2 = second->body();
    if (body2->hasDeclarations()) {
        // Its own scope keeps its names apart from the first body's.
        body1->addInstruction(transplantBlock(body2));
    } else {
        const RWTPtrDlist<KoInstruction> moved = body2->instructions();
        body2->instructions().clear();
        KoBlock* target = body1;
        if (body1->hasDeclarations()) {
            target = new KoBlock(body1->program(), nullptr, RWTPtrDlist<KoInstruction>());
            body1->addInstruction(target);
        }
        for (KoInstruction* statement : moved)
            target->addInstruction(statement);
    }
    delete second;
    pass_.setModified(1);
    ++context_.counts.loopFusions;
}

bool KoOiuForVisitor::canFuse(KoFor* first, KoFor* second) {
    KoBlock* body1 = first->body();
    KoBlock* body2 = second->body();

    // The same header: the same structure and the same C text (1 and 1u compare alike structurally).
    KoComparator comparator;
    if (!comparator.sameInstruction(first->init(), second->init()) ||
        !comparator.sameExpression(first->condition(), second->condition()) ||
        !comparator.sameInstruction(first->step(), second->step()))
        return false;
    if (sourceText(first->init()) != sourceText(second->init()) ||
        sourceText(first->condition()) != sourceText(second->condition()) ||
        sourceText(first->step()) != sourceText(second->step()))
        return false;

    // Only plain code moves: what the collectors below cannot see must not be there.
    if (!CodeTraits::of(first).plain() || !CodeTraits::of(second).plain())
        return false;
    // A name of body 2 must keep its meaning in body 1's scope.
    if (!body1->typedefs().isEmpty() || !body1->structures().isEmpty() || !body1->unions().isEmpty() ||
        !body1->enums().isEmpty())
        return false;
    if (!body1->definitions().isEmpty() && namesDeclaredIn(body2, body1))
        return false;

    // No array accessed in both loops through different subscripts.
    const KoExactComparator exactComparator;
    const KoComparator* exact = &exactComparator;
    KoChangedVarCollector ca(exact);
    KoUsedVarCollector ua(exact);
    KoChangedVarCollector cb(exact);
    KoUsedVarCollector ub(exact);
    ca.walk(first);
    ua.walk(first);
    cb.walk(second);
    ub.walk(second);
    if (!(ca + ua).containsAll(cb + ub))
        return false;

    // Dependences, with an array taken as one variable.
    const KoComparator plainComparator;
    const KoComparator* plain = &plainComparator;
    KoUsedVarCollector header(plain); // read by the first header
    KoUsedVarCollector initReads(plain);
    KoUsedVarCollector r1(plain);
    KoUsedVarCollector r2(plain);
    KoChangedVarCollector init(plain);
    KoChangedVarCollector step(plain);
    KoChangedVarCollector w(plain);
    KoChangedVarCollector w1(plain);
    KoChangedVarCollector w2(plain);
    if (first->init()) {
        header.walk(first->init());
        initReads.walk(first->init());
        init.walk(first->init());
    }
    header.walk(first->condition());
    if (first->step()) {
        header.walk(first->step());
        step.walk(first->step());
    }
    r1.walk(body1);
    r2.walk(body2);
    w.walk(body1);
    w.walk(body2);
    w1.walk(body1);
    w2.walk(body2);

    // Nothing the header reads or the initialisation writes is written by a body.
    if (!((header + init) * w).isEmpty())
        return false;
    // What the header or both bodies read is written by the step or a body only where the
    // initialisation sets it again before the second loop.
    if (!(((header + (r1 * r2)) * (step + w)) - init).isEmpty())
        return false;
    // The initialisation computes the same values before the second loop as before the first.
    if (!(initReads * (init + step + w)).isEmpty())
        return false;
    // The bodies are independent: neither reads or writes what the other writes.
    if (!(w1 * (r2 + w2)).isEmpty() || !(w2 * r1).isEmpty())
        return false;
    return true;
}
