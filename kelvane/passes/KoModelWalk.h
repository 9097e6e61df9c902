// Walks over every node of a statement or an expression (model/KoModelWalker), for the conservative
// questions the assignment passes ask before they change anything: what a piece of code writes, whether
// it calls, whether it holds a statement kept only as text. Unlike the visitors these walks look
// everywhere: conditions, loop headers, case labels, call arguments, sizeof operands and the initialisers
// of the variables that nested blocks define.
#pragma once

#include <functional>

class KoCallVar;
class KoDefVar;
class KoExpression;
class KoInstruction;

namespace KoModelWalk {

// Calls `visit` for the expression and every expression below it, parents before their operands.
void expressions(KoExpression* expression, const std::function<void(KoExpression*)>& visit);
// Calls `visitExpression` for every expression of the statement (nested statements included) and
// `visitStatement` for the statement and every statement nested in it.
void statements(KoInstruction* statement, const std::function<void(KoExpression*)>& visitExpression,
                const std::function<void(KoInstruction*)>& visitStatement = nullptr);

// The variable a reference finally names: a[i], s.f, (T)x and their nestings lead to a, s and x; null
// when the reference starts from something other than a variable.
KoCallVar* rootVariable(KoExpression* reference);
// The bound variable definition of a variable reference, null for an unbound name or a function.
KoDefVar* variableOf(KoCallVar* reference);

} // namespace KoModelWalk
