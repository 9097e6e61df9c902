// Structural equality of statements and expressions, node kind by node kind: the same variable, the
// same condition, the same loop header. Definitions of one class count as the same without a closer
// look, and a subscripted reference a[i] is taken as its array a; KoExactComparator also compares the
// subscripts. Every nested comparison is a virtual call, so a derived comparator's rule holds at every
// depth. The comparators have no state: a pass makes the ones it needs.
#pragma once

#include "RWTPtrDlist.h"

class KoAssignment;
class KoBinary;
class KoBlock;
class KoCall;
class KoCallAddress;
class KoCallField;
class KoCallFx;
class KoCallProc;
class KoCallVar;
class KoCast;
class KoConditional;
class KoCste;
class KoCsteFloat;
class KoCsteString;
class KoDef;
class KoDefFx;
class KoDefProc;
class KoDefVar;
class KoDoWhile;
class KoExprInstr;
class KoExpression;
class KoFor;
class KoIfThen;
class KoIfThenElse;
class KoInitList;
class KoInstruction;
class KoLoop;
class KoModifyingUnary;
class KoQuestion;
class KoUnary;
class KoWhile;

class KoComparator {
public:
    KoComparator() = default;
    virtual ~KoComparator() = default;

    virtual bool sameCast(KoCast* a, KoCast* b) const;
    virtual bool sameCsteString(KoCsteString* a, KoCsteString* b) const;
    virtual bool sameCsteFloat(KoCsteFloat* a, KoCsteFloat* b) const;
    virtual bool sameCste(KoCste* a, KoCste* b) const;
    virtual bool sameCallProc(KoCallProc* a, KoCallProc* b) const;
    virtual bool sameCallFx(KoCallFx* a, KoCallFx* b) const;
    virtual bool sameCallField(KoCallField* a, KoCallField* b) const;
    // The arrays or pointers only; the subscripts are not looked at.
    virtual bool sameCallAddress(KoCallAddress* a, KoCallAddress* b) const;
    virtual bool sameCallVar(KoCallVar* a, KoCallVar* b) const;
    // Variable references and the other call-like expressions.
    virtual bool sameCall(KoCall* a, KoCall* b) const;
    virtual bool sameInitList(KoInitList* a, KoInitList* b) const;
    virtual bool sameQuestion(KoQuestion* a, KoQuestion* b) const;
    // Operand order counts: a+b and b+a differ.
    virtual bool sameBinary(KoBinary* a, KoBinary* b) const;
    virtual bool sameUnary(KoUnary* a, KoUnary* b) const;
    virtual bool sameExpression(KoExpression* a, KoExpression* b) const;
    virtual bool sameFor(KoFor* a, KoFor* b) const;
    virtual bool sameDoWhile(KoDoWhile* a, KoDoWhile* b) const;
    virtual bool sameWhile(KoWhile* a, KoWhile* b) const;
    virtual bool sameLoop(KoLoop* a, KoLoop* b) const;
    virtual bool sameIfThenElse(KoIfThenElse* a, KoIfThenElse* b) const;
    virtual bool sameIfThen(KoIfThen* a, KoIfThen* b) const;
    virtual bool sameConditional(KoConditional* a, KoConditional* b) const;
    virtual bool sameModifyingUnary(KoModifyingUnary* a, KoModifyingUnary* b) const;
    // The target and the right side; x += 1 is stored as x = x + 1 and compares so.
    virtual bool sameAssignment(KoAssignment* a, KoAssignment* b) const;
    virtual bool sameBlock(KoBlock* a, KoBlock* b) const;
    virtual bool sameExprInstr(KoExprInstr* a, KoExprInstr* b) const;
    virtual bool sameDefProc(KoDefProc* a, KoDefProc* b) const;
    virtual bool sameDefFx(KoDefFx* a, KoDefFx* b) const;
    virtual bool sameDefVar(KoDefVar* a, KoDefVar* b) const;
    virtual bool sameDef(KoDef* a, KoDef* b) const;
    // Statements; return, break, continue, switch, comments and the like are never the same.
    virtual bool sameInstruction(KoInstruction* a, KoInstruction* b) const;

protected:
    // Equal length and the same elements at equal positions.
    bool sameExpressions(const RWTPtrDlist<KoExpression>& a, const RWTPtrDlist<KoExpression>& b) const;
    bool sameInstructions(const RWTPtrDlist<KoInstruction>& a, const RWTPtrDlist<KoInstruction>& b) const;
    bool sameDefs(const RWTPtrDlist<KoDef>& a, const RWTPtrDlist<KoDef>& b) const;
};
