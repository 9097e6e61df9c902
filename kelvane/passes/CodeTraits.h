// What a piece of code does besides reading and writing variables, as the restructuring passes must
// know it before they move statements: calls, jumps out of it, labels and gotos (kept as unknown
// statements, which no pass moves code across), writes nested inside other expressions, definitions
// with initialisers, and element accesses through pointers, which may reach any variable.
#pragma once

class KoBlock;
class KoExpression;
class KoInstruction;

struct CodeTraits {
    bool calls = false;          // a function or procedure call
    bool jumps = false;          // return, break or continue
    bool unknown = false;        // an unknown statement (a label, a goto, text the analyser kept whole)
    bool embeddedWrites = false; // an assignment, ++ or -- that is not a whole expression statement
    bool initialisedDefinitions = false; // a definition with an initialiser in one of the blocks
    bool pointerAccess = false;          // *p, p[i] through a pointer or a parameter, or &x
    bool otherKinds = false;             // a statement kind the scan does not know

    // Nothing that keeps statements from being moved as the passes move them.
    bool plain() const {
        return !calls && !jumps && !unknown && !embeddedWrites && !initialisedDefinitions && !pointerAccess &&
               !otherKinds;
    }
    CodeTraits& operator+=(const CodeTraits& other);

    static CodeTraits of(KoInstruction* statement);
    // An expression on its own: any write in it counts as embedded when `topLevel` is false.
    static CodeTraits ofExpression(KoExpression* expression, bool topLevel = false);
};

// Whether the access goes through a pointer: its base is not an array the program defines (a parameter
// written as an array is a pointer).
bool accessesThroughPointer(KoExpression* access);
// Whether the block or a block nested in it holds an unknown statement.
bool holdsUnknownStatement(KoInstruction* statement);
