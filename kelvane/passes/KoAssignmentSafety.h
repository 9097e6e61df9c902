// The conservative side of the assignment passes: which variables a rewrite may follow at all, what a
// piece of code may change behind a variable's back, and in which type a copied value must stand. A
// variable is followed only when it is a plain local whose address is never taken, so that no pointer
// and no call can change it; a value that reads memory (elements, members, dereferences, globals,
// statics, address-taken variables) is not carried past a call or a write through memory.
#pragma once

#include <set>
#include <string>
#include <vector>

class KoBlock;
class KoCallVar;
class KoDefVar;
class KoExpression;
class KoInstruction;
class KoType;

namespace KoAssignmentSafety {

// The type under its qualifiers and typedef names; null stays null.
KoType* strippedType(KoType* type);
bool isVolatile(KoType* type);
// Whether some use of the variable takes its address (&x, &x.f, &a[i]) or an array of it (the
// variable, an element or a member) decays to a pointer.
bool addressTaken(KoDefVar* variable);
// A local (or, when allowed, a parameter) of a function: automatic or register storage, not volatile,
// not an array, its address never taken.
bool isPlainLocal(KoDefVar* variable, bool allowParameter = true);

// What a statement or expression may change.
struct Effects {
    std::set<KoDefVar*> written; // variables written directly or through one of their elements/members
    bool writesMemory = false;   // a write through an element, member, dereference or non-local variable
    bool calls = false;          // a function call anywhere
    bool barrier = false;        // a statement kept as text: assembler, label, goto
};
Effects effectsOf(KoInstruction* statement);
Effects effectsOf(KoExpression* expression);
void addEffects(Effects& effects, KoExpression* expression);

// What an expression reads.
struct Reads {
    std::set<KoDefVar*> variables;                        // every variable named
    std::vector<std::pair<std::string, KoDefVar*>> names; // the names as they bind, for shadowing checks
    bool memory = false; // elements, members, dereferences, calls, non-local or unbound names
    bool readsVolatile = false;
    bool hasSideEffects = false;
};
Reads readsOf(KoExpression* expression);

// Whether code with these effects may change the value of `target` or of an expression with these reads.
bool interferes(const Effects& effects, KoDefVar* target, const Reads& reads);

// Whether every name of the reads still binds to the same variable from `block`.
bool sameBindings(const Reads& reads, KoBlock* block);

// The declared type of what a reference designates (a variable, an element of an array or a pointee, a
// cast), when the model says it plainly; null otherwise, also for a function-pointer variable, whose
// model type is only its function's result type.
KoType* referenceType(KoExpression* reference);

// Whether a copy of `value` may stand for the variable: its type is one the passes can write a cast to.
bool canStandFor(KoDefVar* variable, KoExpression* value);
// The type a copy of `value` must be cast to, to mean the variable's value; null when no cast is needed.
KoType* castTypeFor(KoType* variableType, KoExpression* value);
// Whether a cast to the type, written where `where` stands, names that very type: every typedef name and
// tag in its text must find it from there (an inner block may declare the same name again), and an
// enumeration, structure or union without a tag has no name a cast could write.
bool castNamesTypeAt(KoType* type, KoBlock* where);

// The block around a statement (the statement itself when it is a block).
KoBlock* blockAround(KoInstruction* statement);

} // namespace KoAssignmentSafety
