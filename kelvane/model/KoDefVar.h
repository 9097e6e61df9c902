// A variable or parameter declaration: its type (referred to), its initialiser, the variable references
// bound to it and, for an initialised variable, the assignment of the initialiser that its diagram shows.
//
// The initialisation assignment owns the initialiser as its right side: while there is one, the
// initialiser is that right side, so a pass that replaces either one replaces both.
#pragma once

#include "model/KoDef.h"

#include <vector>

class KoArgDatas;
class KoAssignment;
class KoCall;
class KoCallVar;
class KoExpression;
class KoType;

class KoDefVar : public KoDef {
public:
    KO_CLASS(KoDefVar, KoDef)
    KO_INSTANCE_LIST(KoDefVar)

    // The definition owns the initialiser (null when there is none) and refers to the type.
    KoDefVar(KoProgram& program, KoInstruction* container, const RWCString& identifier, KoType* type,
             const RWTPtrDlist<KoCallVar>& uses, int storageClass, KoExpression* initializer);
    // The copy has the same type and parameter list, no uses, a clone of the initialiser and an
    // initialisation of its own that assigns that clone to the copy.
    KoDefVar(const KoDefVar& other);
    // Deletes the initialisation (and with it the initialiser) and leaves every reference that used the
    // variable unbound.
    ~KoDefVar() override;

    KoInstruction* clone() const override { return new KoDefVar(*this); }
    // The storage word, " ", the declaration and " = " with the initialiser; nothing for a parameter,
    // which its function's parameter list writes.
    SourceText& printSource(SourceText& os) override;
    // Stores the enclosing block and makes this definition the statement of its initialiser.
    void setContainer(KoInstruction* container) override;
    void accept(KoVisitor& visitor) override;
    KoType* getType() override { return type_; }
    virtual KoAssignment* getInitialization() { return initialization_; }
    // The writes of an array's elements that the diagram shows in place of the initialisation when the
    // initialiser is a list in braces; empty until the drawing spells the list out (the C source never
    // sees them).
    const std::vector<KoAssignment*>& elementInitializations() const { return elementInitializations_; }
    // Takes over the writes, whose statement becomes this definition; earlier ones are deleted.
    void setElementInitializations(std::vector<KoAssignment*> writes);

    KoExpression* initializer() const;
    // Stores the initialiser, the initialisation's right side when there is one; the previous one is
    // not freed and the new one's container is not set.
    void setInitializer(KoExpression* initializer);
    // Makes the assignment of `value` to `target` the initialisation; a previous one is not freed.
    void setInitialization(KoCall* target, KoExpression* value);
    void setInitialization(KoInstruction* block, KoCall* target, KoExpression* value);
    // Deletes the initialisation (and with it the initialiser): the references it holds stop being uses
    // of the variables they name.
    void dropInitializer();
    KoType* type() const { return type_; }
    // Replaces the type; the old one is not deleted.
    void setType(KoType* type) { type_ = type; }
    KoArgDatas* arguments() const { return arguments_; }
    void setArguments(KoArgDatas* arguments) { arguments_ = arguments; }
    RWTPtrDlist<KoCallVar>& uses() { return uses_; }
    void addUse(KoCallVar* use) { uses_.append(use); }

    // The declaration without storage word and initialiser: the type's declaration of the identifier,
    // or of "(*identifier)(parameters)" for a function-pointer variable.
    std::string declarationText() const;

private:
    KoExpression* initializer_;              // owned while there is no initialisation
    KoType* type_;                           // not owned
    RWTPtrDlist<KoCallVar> uses_;            // the references bound to the variable, not owned
    KoArgDatas* arguments_ = nullptr;        // not owned; set for a function-pointer variable only
    KoAssignment* initialization_ = nullptr; // owned; its right side is the initialiser
    std::vector<KoAssignment*> elementInitializations_; // owned; not copied
};
