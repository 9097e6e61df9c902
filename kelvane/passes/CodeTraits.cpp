/*
 * Walks a statement tree or a single expression and raises flags in one CodeTraits object.
 * scanStatement descends through blocks, branches, loops and switch groups and hands the
 * expressions it meets to scanExpression, which recurses through operands. Both write to the same
 * object by reference and only ever set flags, so the order of the visits does not affect the
 * result. accessesThroughPointer settles the subscript cases from the declared type of the
 * variable at the root.
 */
#include "passes/CodeTraits.h"

#include "expressions/KoAssignment.h"
#include "expressions/KoBinary.h"
#include "expressions/KoCallAddress.h"
#include "expressions/KoCallField.h"
#include "expressions/KoCallFx.h"
#include "expressions/KoCallVar.h"
#include "expressions/KoCast.h"
#include "expressions/KoInitList.h"
#include "expressions/KoModifyingUnary.h"
#include "expressions/KoQuestion.h"
#include "expressions/KoSP.h"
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
#include "model/KoLtdArray.h"
#include "model/KoQualifiedType.h"
#include "model/KoReturn.h"
#include "model/KoSwitch.h"
#include "model/KoTaggedType.h"

namespace {

void scanExpression(KoExpression* e, bool topLevel, CodeTraits& traits);

// The chain of kinds ends in otherKinds, so a statement class that matches no branch makes plain()
// false instead of passing unnoticed. A null statement, such as an absent branch, adds nothing.
void scanStatement(KoInstruction* s, CodeTraits& traits) {
    if (!s)
        return;
    if (isKind<KoBlock>(s)) {
        auto* block = static_cast<KoBlock*>(s);
        // Only the presence of an initialiser is noted, its expression is not scanned: int n =
        // f(); sets initialisedDefinitions but not calls.
        for (KoDef* definition : block->definitions())
            if (isKind<KoDefVar>(definition) && static_cast<KoDefVar*>(definition)->initializer())
                traits.initialisedDefinitions = true;
        for (KoInstruction* statement : block->instructions())
            scanStatement(statement, traits);
    } else if (isKind<KoExprInstr>(s)) {
        // Each expression here is a whole statement. In a = b = 0 the outer assignment is
        // therefore not embedded, but the inner one, reached as its right side, is.
        for (KoExpression* e : static_cast<KoExprInstr*>(s)->expressions())
            scanExpression(e, true, traits);
    } else if (isKind<KoIfThen>(s)) {
        auto* statement = static_cast<KoIfThen*>(s);
        scanExpression(statement->condition(), false, traits);
        scanStatement(statement->thenBlock(), traits);
    } else if (isKind<KoIfThenElse>(s)) {
        auto* statement = static_cast<KoIfThenElse*>(s);
        scanExpression(statement->condition(), false, traits);
        scanStatement(statement->thenBlock(), traits);
        scanStatement(statement->elseBlock(), traits);
    } else if (isKind<KoLoop>(s)) {
        auto* loop = static_cast<KoLoop*>(s);
        scanExpression(loop->condition(), false, traits);
        scanStatement(loop->body(), traits);
        // isKind accepts derived kinds too, so a for loop arrives in the KoLoop branch. Its init
        // and step are scanned as statements, so an i++ standing there as an expression statement
        // is not an embedded write.
        if (isKind<KoFor>(s)) {
            scanStatement(static_cast<KoFor*>(s)->init(), traits);
            scanStatement(static_cast<KoFor*>(s)->step(), traits);
        }
    } else if (isKind<KoSwitch>(s)) {
        auto* statement = static_cast<KoSwitch*>(s);
        scanExpression(statement->selector(), false, traits);
        if (statement->cases())
            for (KoCase* group : statement->cases()->caseGroups())
                scanStatement(group->body(), traits);
    } else if (isKind<KoReturn>(s)) {
        traits.jumps = true;
        scanExpression(static_cast<KoReturn*>(s)->expression(), false, traits);
    } else if (isKind<KoBreak>(s) || isKind<KoContinue>(s)) {
        traits.jumps = true;
    } else if (isKind<KoUnkown>(s)) {
        traits.unknown = true;
    } else if (isKind<KoCallProc>(s)) {
        traits.calls = true;
    } else if (isKind<KoComment>(s)) {
        // A comment does nothing.
    } else {
        traits.otherKinds = true;
    }
}

void scanExpression(KoExpression* e, bool topLevel, CodeTraits& traits) {
    if (!e)
        return;
    if (isKind<KoCallFx>(e)) {
        // The arguments are not scanned: f(i++) sets calls but not embeddedWrites. That is enough
        // for plain(), but a caller that reads single flags must not take the others as complete
        // once calls is set.
        traits.calls = true;
        return;
    }
    if (isKind<KoAssignment>(e)) {
        auto* assignment = static_cast<KoAssignment*>(e);
        if (!topLevel)
            traits.embeddedWrites = true;
        // The target's own parts (its subscript) are read; the target itself is written.
        KoCall* target = assignment->left();
        // The parts of the target are scanned with topLevel false: in a[i = 2] = v the outer write
        // is a whole statement, yet the one in the subscript sets embeddedWrites. A plain variable
        // as target has no parts to read and is skipped.
        if (target && isKind<KoCallAddress>(target)) {
            if (accessesThroughPointer(target))
                traits.pointerAccess = true;
            scanExpression(static_cast<KoCallAddress*>(target)->baseExpression(), false, traits);
            scanExpression(static_cast<KoCallAddress*>(target)->index(), false, traits);
        } else if (target && !isKind<KoCallVar>(target)) {
            scanExpression(target, false, traits);
        }
        scanExpression(assignment->right(), false, traits);
        return;
    }
    if (isKind<KoModifyingUnary>(e)) {
        if (!topLevel)
            traits.embeddedWrites = true;
        KoCall* operand = static_cast<KoModifyingUnary*>(e)->operand();
        if (operand && !isKind<KoCallVar>(operand))
            scanExpression(operand, false, traits);
        return;
    }
    if (isKind<KoCallAddress>(e)) {
        if (accessesThroughPointer(e))
            traits.pointerAccess = true;
        scanExpression(static_cast<KoCallAddress*>(e)->baseExpression(), false, traits);
        scanExpression(static_cast<KoCallAddress*>(e)->index(), false, traits);
    } else if (isKind<KoCallField>(e)) {
        scanExpression(static_cast<KoCallField*>(e)->structureExpression(), false, traits);
    } else if (isKind<KoCast>(e)) {
        scanExpression(static_cast<KoCast*>(e)->operand(), false, traits);
    } else if (isKind<KoBinary>(e)) {
        scanExpression(static_cast<KoBinary*>(e)->left(), false, traits);
        scanExpression(static_cast<KoBinary*>(e)->right(), false, traits);
    } else if (isKind<KoReference>(e)) {
        // Tested before KoUnary, from which KoReference derives; in the other order the address-of
        // would pass as an ordinary operator and pointerAccess would stay unset.
        traits.pointerAccess = true;
        scanExpression(static_cast<KoUnary*>(e)->operand(), false, traits);
    } else if (isKind<KoUnary>(e)) {
        scanExpression(static_cast<KoUnary*>(e)->operand(), false, traits);
    } else if (isKind<KoQuestion>(e)) {
        auto* question = static_cast<KoQuestion*>(e);
        scanExpression(question->condition(), false, traits);
        scanExpression(question->thenExpression(), false, traits);
        scanExpression(question->elseExpression(), false, traits);
    } else if (isKind<KoSP>(e)) {
        for (KoExpression* term : static_cast<KoSP*>(e)->terms())
            scanExpression(term, false, traits);
    } else if (isKind<KoInitList>(e)) {
        for (KoExpression* element : static_cast<KoInitList*>(e)->elements())
            scanExpression(element, false, traits);
    }
    // Variables, constants and sizeof (whose operand is not evaluated) do nothing more.
}

// Peels qualifiers and typedef names in whatever order they nest, so that an array declared
// through a typedef is still recognised as an array.
KoType* unqualified(KoType* type) {
    while (type && (isKind<KoQualifiedType>(type) || isKind<KoTaggedType>(type))) {
        if (isKind<KoQualifiedType>(type))
            type = static_cast<KoQualifiedType*>(type)->type();
        else
            type = static_cast<KoTaggedType*>(type)->type();
    }
    return type;
}

} // namespace

// Joins flag by flag, so the sum describes several pieces of code together. A flag added to the
// struct needs its own line here, or it is lost in the sum.
CodeTraits& CodeTraits::operator+=(const CodeTraits& other) {
    calls |= other.calls;
    jumps |= other.jumps;
    unknown |= other.unknown;
    embeddedWrites |= other.embeddedWrites;
    initialisedDefinitions |= other.initialisedDefinitions;
    pointerAccess |= other.pointerAccess;
    otherKinds |= other.otherKinds;
    return *this;
}

CodeTraits CodeTraits::of(KoInstruction* statement) {
    CodeTraits traits;
    scanStatement(statement, traits);
    return traits;
}

// topLevel applies to the outermost node only: with true, x = y++ does not count for the
// assignment but does for y++.
CodeTraits CodeTraits::ofExpression(KoExpression* expression, bool topLevel) {
    CodeTraits traits;
    scanExpression(expression, topLevel, traits);
    return traits;
}

// Every subscript must step into an array the program defines: a[i][j] needs a to be an array of arrays,
// while p[i] for a pointer p, or r[i][j] for an array of pointers r, may reach anything.
bool accessesThroughPointer(KoExpression* access) {
    if (!access || !isKind<KoCallAddress>(access))
        return false;
    // Counts the subscripts down to the root: a[i][j] gives depth 2 and root a. A root that is no
    // plain variable, such as a member, counts as a pointer.
    int depth = 0;
    KoExpression* root = access;
    while (root && isKind<KoCallAddress>(root)) {
        ++depth;
        root = static_cast<KoCallAddress*>(root)->baseExpression();
    }
    if (!root || !isKind<KoCallVar>(root))
        return true;
    KoDef* definition = static_cast<KoCallVar*>(root)->definition();
    if (!definition || !isKind<KoDefVar>(definition) || definition->storageClass() == KoDef::Argument)
        return true;
    KoType* type = static_cast<KoDefVar*>(definition)->type();
    // One array layer is peeled per subscript. For int a[3][4], a[i][j] peels two arrays and gives
    // false; for int *r[3], r[i][j] peels one array, meets the pointer with a subscript left and
    // gives true.
    for (; depth > 0; --depth) {
        type = unqualified(type);
        if (!type || !isKind<KoLtdArray>(type))
            return true;
        type = static_cast<KoLtdArray*>(type)->elementType();
    }
    return false;
}

bool holdsUnknownStatement(KoInstruction* statement) {
    return CodeTraits::of(statement).unknown;
}
