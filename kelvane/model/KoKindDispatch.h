// The dispatch by node kind of the visitors that walk the model themselves rather than through accept
// (KoIfChainGrouper, KoUsedVarCollector, KoChangedVarCollector): each function tests the
// kind of the node and calls the visitor's operation for that kind, which is virtual, so the
// visitor's own override runs. The kinds one function tests never derive from one another, so the order
// of the tests does not decide which operation is called. The node must not be null.
//
// The functions that return a bool return false when the node is none of their kinds, leaving the visitor
// to test the kinds only it handles.
#pragma once

#include "model/KoVisitor.h"

namespace KoKindDispatch {

// An if-then or an if-then-else; any other conditional is not visited.
void conditional(KoVisitor& visitor, KoConditional* statement);

// A while, do-while or for loop; any other loop is not visited.
void loop(KoVisitor& visitor, KoLoop* loop);

// An expression statement, block, conditional, loop or switch.
bool statement(KoVisitor& visitor, KoInstruction* statement);

// A unary or binary operation, a conditional expression, a reference, a sum or a product.
bool expression(KoVisitor& visitor, KoExpression* expression);

// A variable, element access, member access, function call, increment or decrement, or assignment.
bool reference(KoVisitor& visitor, KoCall* reference);

} // namespace KoKindDispatch
