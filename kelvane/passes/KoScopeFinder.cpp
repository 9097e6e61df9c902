/*
 * Finds a scope by recursion: scopeOf and scopeOfCall call each other down to the variables, and
 * scopeOfCallVar climbs from each variable through the containers of its statement. The partial
 * results are merged by innermost, so the deepest scope wins when they are nested. Null means that
 * a part sets no limit, as with an expression that holds no variable, and it gives way to any
 * other result.
 */
#include "passes/KoScopeFinder.h"

#include "expressions/KoBinary.h"
#include "expressions/KoCallAddress.h"
#include "expressions/KoCallField.h"
#include "expressions/KoCallFx.h"
#include "expressions/KoCallVar.h"
#include "expressions/KoInitList.h"
#include "expressions/KoQuestion.h"
#include "expressions/KoUnary.h"
#include "model/KoBlock.h"
#include "model/KoDef.h"

KoInstruction* KoScopeFinder::scopeOfCall(KoCall* reference) {
    if (!reference)
        return nullptr;
    if (isKind<KoCallVar>(reference))
        return scopeOfCallVar(static_cast<KoCallVar*>(reference));
    if (isKind<KoCallAddress>(reference)) {
        auto* access = static_cast<KoCallAddress*>(reference);
        // In a[i], with a declared in an outer block and i in a nested one, the result is the
        // nested block, as the subscript has no meaning outside it.
        return innermost(scopeOf(access->baseExpression()), scopeOf(access->index()));
    }
    if (isKind<KoCallField>(reference))
        return scopeOf(static_cast<KoCallField*>(reference)->structureExpression());
    if (isKind<KoCallFx>(reference)) {
        // The arguments alone decide; the called expression is not looked at, and a call without
        // arguments gives null.
        KoInstruction* scope = nullptr;
        for (KoExpression* argument : static_cast<KoCallFx*>(reference)->arguments())
            scope = innermost(scope, scopeOf(argument));
        return scope;
    }
    return nullptr;
}

KoInstruction* KoScopeFinder::scopeOf(KoExpression* e) {
    if (!e)
        return nullptr;
    if (isKind<KoUnary>(e))
        return scopeOf(static_cast<KoUnary*>(e)->operand());
    if (isKind<KoBinary>(e))
        return innermost(scopeOf(static_cast<KoBinary*>(e)->left()),
                         scopeOf(static_cast<KoBinary*>(e)->right()));
    if (isKind<KoQuestion>(e)) {
        auto* q = static_cast<KoQuestion*>(e);
        return innermost(scopeOf(q->condition()),
                         innermost(scopeOf(q->thenExpression()), scopeOf(q->elseExpression())));
    }
    if (isKind<KoInitList>(e)) {
        KoInstruction* scope = nullptr;
        for (KoExpression* element : static_cast<KoInitList*>(e)->elements())
            scope = innermost(scope, scopeOf(element));
        return scope;
    }
    if (isKind<KoCall>(e))
        return scopeOfCall(static_cast<KoCall*>(e));
    return nullptr;
}

// The climb starts at the node around the reference's statement and gives null when the reference
// has no statement.
KoInstruction* KoScopeFinder::scopeOfCallVar(KoCallVar* reference) {
    KoInstruction* block = reference->container() ? reference->container()->container() : nullptr;
    KoDef* definition = reference->definition();
    while (block) {
        if (isKind<KoBlock>(block)) {
            if (definition && static_cast<KoBlock*>(block)->definitions().contains(definition))
                return definition->storageClass() == KoDef::Argument && block->container()
                           ? block->container()
                           : block;
            KoInstruction* outer = block->container();
            // An outermost block, or one held directly by a conditional or a loop, ends the climb
            // even if the variable is declared further out. A reference in a loop's block to a
            // variable of the surrounding block thus gives the loop's block.
            if (!outer || isKind<KoConditional>(outer) || isKind<KoLoop>(outer))
                return block;
        }
        block = block->container();
    }
    return nullptr;
}

// A null a gives b, since the walk does not start. For two blocks where neither encloses the other
// the result is b, so the order of the arguments then matters.
KoInstruction* KoScopeFinder::innermost(KoInstruction* a, KoInstruction* b) {
    if (!b)
        return a;
    for (KoInstruction* walk = a; walk; walk = walk->container())
        if (walk == b)
            return a;
    return b;
}
