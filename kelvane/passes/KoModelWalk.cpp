/*
 * Supplies the walks with a single walker whose hooks never refuse descent, so the callbacks get
 * each node the walker reaches. Beside the walks stand two lookups on references: one peels off
 * subscripts, fields and casts until a variable is left, the other gives the definition that
 * variable is bound to.
 */
#include "passes/KoModelWalk.h"

#include "expressions/KoCallAddress.h"
#include "expressions/KoCallField.h"
#include "expressions/KoCallVar.h"
#include "expressions/KoCast.h"
#include "model/KoDefVar.h"
#include "model/KoModelWalker.h"

namespace {

// Hands every node to the functions given; parts are always walked.
class FunctionWalker : public KoModelWalker {
public:
    FunctionWalker(const std::function<void(KoExpression*)>& visitExpression,
                   const std::function<void(KoInstruction*)>& visitStatement)
        : visitExpression_(visitExpression), visitStatement_(visitStatement) {}

private:
    bool enter(KoExpression* expression) override {
        visitExpression_(expression);
        return true;
    }
    bool enter(KoInstruction* statement) override {
        // Calling an empty std::function throws, hence the test. The expression function has no
        // such test and must be set.
        if (visitStatement_)
            visitStatement_(statement);
        return true;
    }

    // Held by reference, so the walker must not outlive the functions. The walkers below are
    // temporaries, and even the function made from nullptr lives until the end of their statement.
    const std::function<void(KoExpression*)>& visitExpression_;
    const std::function<void(KoInstruction*)>& visitStatement_;
};

} // namespace

namespace KoModelWalk {

void expressions(KoExpression* expression, const std::function<void(KoExpression*)>& visit) {
    FunctionWalker(visit, nullptr).walk(expression);
}

void statements(KoInstruction* statement, const std::function<void(KoExpression*)>& visitExpression,
                const std::function<void(KoInstruction*)>& visitStatement) {
    FunctionWalker(visitExpression, visitStatement).walk(statement);
}

KoCallVar* rootVariable(KoExpression* reference) {
    // For s.f[i] the loop goes from the subscript to s.f, then to s, and returns s. A null base on
    // the way ends it with null.
    while (reference) {
        if (isKind<KoCallVar>(reference))
            return static_cast<KoCallVar*>(reference);
        if (isKind<KoCallAddress>(reference))
            reference = static_cast<KoCallAddress*>(reference)->baseExpression();
        else if (isKind<KoCallField>(reference))
            reference = static_cast<KoCallField*>(reference)->structureExpression();
        else if (isKind<KoCast>(reference))
            reference = static_cast<KoCast*>(reference)->operand();
        else
            return nullptr;
    }
    return nullptr;
}

KoDefVar* variableOf(KoCallVar* reference) {
    if (!reference || !reference->definition() || !isKind<KoDefVar>(reference->definition()))
        return nullptr;
    return static_cast<KoDefVar*>(reference->definition());
}

} // namespace KoModelWalk
