// The block beyond which the forward scan of an assignment does not climb: where the assigned variable
// (or the innermost of the variables a reference depends on) is declared. Chosen by class tests.
#pragma once

class KoBlock;
class KoCall;
class KoCallVar;
class KoExpression;
class KoInstruction;

class KoScopeFinder {
public:
    static KoInstruction* scopeOfCall(KoCall* reference);
    static KoInstruction* scopeOf(KoExpression* expression);
    static KoInstruction* scopeOfCallVar(KoCallVar* reference);
    // a when b is null or encloses a (a itself included), else b.
    static KoInstruction* innermost(KoInstruction* a, KoInstruction* b);
};
