// Analyses of the if-merging pass: the variables a block may write, the variables an expression reads,
// whether two such lists share a variable, a structural equality of expressions, and the joining of two
// blocks. The analyses know a fixed set of node kinds; on any other kind, and on calls, they write the
// kind's class name and throw it as an RWCString, and the caller gives the transformation up. Each
// analysis step writes a trace line to standard output.
//
// Writes count wherever they stand: x-- in y = x--, i++ in a[i++] = 0, or k = 1 in a nested condition.
// Reads count the variables of subscripts too (a[i] > n reads a[i], a, i and n). An element access
// shares its variable with every access to the same array, whatever the subscripts, and an access
// through a pointer shares it with every variable.
#pragma once

#include "RWTPtrDlist.h"
#include "model/KoVisitor.h"

#include <iostream>
#include <ostream>

class KoObject;

class KoOiuVisitor : public KoVisitor {
public:
    using CallList = RWTPtrDlist<KoCall>;

    // Traces its analyses on `trace`.
    explicit KoOiuVisitor(std::ostream& trace = std::cout) : trace_(trace) {}
    ~KoOiuVisitor() override = default;

    // Variables the statements may write.
    CallList GetChangedVariables(KoBlock* block);
    CallList GetChangedVariables(KoInstruction* statement);
    CallList GetChangedVariables(KoConditional* statement);
    CallList GetChangedVariables(KoLoop* loop);
    CallList GetChangedVariables(KoExprInstr* statement);
    // An expression used as a value: the variables written inside it.
    CallList GetChangedVariables(KoExpression* expression);
    // An expression used as a statement or as an assignment's target: what it writes.
    CallList GetChangedVariables(KoCall* reference);
    CallList GetChangedVariables(KoAssignment* assignment);
    CallList GetChangedVariables(KoModifyingUnary* operation);
    CallList GetChangedVariables(KoCast* cast);

    // Variables the expression reads; side effects are not supported.
    CallList GetUsedVariables(KoExpression* expression);
    CallList GetUsedVariables(KoCall* reference);

    // 1 when an element of `a` is contained in `b`.
    int HasCommonVariable(const CallList& a, const CallList& b);
    // 1 when the list holds a variable that may be the same as `variable`.
    int ContainsVariable(const CallList& list, KoCall* variable);

    virtual int sameInstruction(KoInstruction* a, KoInstruction* b);
    virtual int sameCallAddress(KoExpression* a, KoExpression* b);
    virtual int sameExpression(KoExpression* a, KoExpression* b);

    // Moves the statements of `source` to the end of `target`; a source that declares anything is moved
    // as one nested block instead. Returns 1.
    int AppendBlock(KoBlock* target, KoBlock* source);

protected:
    // Writes the class name on its own line and throws it.
    [[noreturn]] void unsupported(KoObject* node);

    std::ostream& trace_;
};
